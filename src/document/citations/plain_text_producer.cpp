/*
 * Passes each call on to FInner while collecting the text without fonts in FPureText, where a
 * paragraph becomes a carriage return and line feed.
 */
#include "document/citations/plain_text_producer.h"

namespace zv {

void TKVPlainTextRecorder::Clear() {
  FInner->Clear();
  FPureText.clear();
}

void TKVPlainTextRecorder::WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) {
  FInner->WriteParagraph(AParagraph);
  FPureText += u"\r\n";
}

void TKVPlainTextRecorder::WriteText(WStringView AText, const TKVStyleFont* AFont) {
  FInner->WriteText(AText, AFont);
  FPureText += AText;
}

}  // namespace zv
