#pragma once
// What kind each field of a section text is, so that a damaged text can be refused before any of
// it is applied: 'I' a number, 'P' a protected number's text form, 'T' free text.
#include "save/SectionFields.h"

char SectionFieldKind(int section, int index);
// True when every field holds its kind; otherwise *badField receives the first bad one.
bool SectionFieldsWellFormed(int section, const SectionFields& f, int* badField);
