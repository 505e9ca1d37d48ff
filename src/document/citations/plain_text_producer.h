#pragma once
// TKVPlainTextRecorder: the producer of a reference citation: the document's
// own producer, with the plain text of what reached it kept beside (runs as
// written, inline tags included, a CR LF per paragraph), which the report
// quotes as the citation's text.

#include "format/output/producers.h"

#include <memory>
#include <string>
#include <utility>

namespace zv {

class TKVPlainTextRecorder : public TKVCustomProducer {
 public:
  explicit TKVPlainTextRecorder(std::unique_ptr<TKVCustomProducer> Inner) : FInner(std::move(Inner)) {}

  int32_t GetPosition() const override { return FInner->GetPosition(); }
  WString GetResult() const override { return FInner->GetResult(); }
  // The plain text keeps its order: a moved run stays where it was written.
  void MoveText(int32_t AFrom, int32_t ATo, int32_t ALen) override { FInner->MoveText(AFrom, ATo, ALen); }
  void Clear() override;
  void BookmarkBegin(const std::string& ABookmarkName) override { FInner->BookmarkBegin(ABookmarkName); }
  void BookmarkEnd() override { FInner->BookmarkEnd(); }
  void WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) override;
  void WriteText(WStringView AText, const TKVStyleFont* AFont) override;

  const WString& PureText() const { return FPureText; }

 private:
  std::unique_ptr<TKVCustomProducer> FInner;
  WString FPureText;
};

}  // namespace zv
