#pragma once
// The entry functions the request parser calls, each on the one add-in object,
// which the first of them creates.

#include "core/runtime/wstring.h"
#include "host/addin/addin.h"

#include <cstdint>

namespace zv {

// Before the first entry: how the add-in object makes its dialog service, and
// the writer service's port.
void SetAddinFactory(TAddinUIFactory UIFactory, uint16_t WriterPort);
// The add-in object, created on first use; raises EAssertionFailed before SetAddinFactory.
TAddin& EnsureAddin();
// Frees the add-in object while the GUI that its dialog service uses still exists.
void FreeAddin();

void KVWOnLoaded();
// Runs the command; what it raises becomes the reply's message. Empty text.
WString KVWOnButtonClicked(const WString& Id);
WString KVWOnGetLabel(const WString& Id);
WString KVWOnGetSupertip(const WString& Id);
WString KVWOnGetMenuContent(const WString& Id);
int KVWOnGetItemCount(const WString& Id);
int KVWOnGetItemIndex(const WString& Id);

}  // namespace zv
