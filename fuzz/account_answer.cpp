// The account server's answers as the game reads them: the LZF answer frame, the outer JSON, the
// readers of its result text (values, the game list's entries); and the request body's Base64.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "net/AccountCodec.h"
#include "net/AnswerText.h"

namespace {
void ReadResult(const std::string& text) {
  char value[100];
  for (const char* name : {"Result", "UID", "Account", "nVer"}) ParseFromString(value, sizeof value, text, name);
  for (const std::string& entry : SplitAppList(text)) {
    char link[100], id[16];
    ParseFromString(id, sizeof id, entry, "GameID");
    ParseFromString(link, sizeof link, entry, "Addr");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string plain, why;
  if (DecodeAnswerFrame(bytes, kAnswerPlainCap, &plain, &why)) ReadResult(plain);
  int protocol = 0;
  std::string result;
  if (ParseOuterAnswer(bytes, &protocol, &result) == 0) ReadResult(result);
  ReadResult(bytes);
  std::string decoded;
  if (DeCode64(bytes, 8192, &decoded)) (void)DeCrypt(decoded, kDefaultCipherKey);
  return 0;
}
