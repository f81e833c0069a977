#pragma once
// A parsed list: fields of fixed size, each NUL-padded, owned by the list. Filled and released by
// CUtil::ParseListData / LoadListData / ParseListFree.
#include <cstdint>

constexpr int kListFieldSize = 512;
// Limits of a list file read by LoadListData.
constexpr int kListFileMax = 1024;
constexpr int kListFileFieldMax = 99;

struct _LISTDATA {
  int32_t count = 0;
  char (*field)[kListFieldSize] = nullptr;

  _LISTDATA() = default;
  ~_LISTDATA();
  _LISTDATA(const _LISTDATA&) = delete;
  _LISTDATA& operator=(const _LISTDATA&) = delete;

  // Field i, or "" when i is outside the list.
  const char* Get(int i) const;
};
