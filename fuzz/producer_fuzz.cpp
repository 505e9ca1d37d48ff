// One run of the RTF producer as the input describes it, the first byte giving
// its options: whatever the text, fonts and layouts, the result is seven-bit
// RTF that is one group with its braces paired, and no markup tag is left.
#include "format/output/producers.h"
#include "fuzz_env.h"
#include "markup_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace zv {
namespace {

std::vector<WStringView> Cells(WStringView S, char16_t Separator) {
  std::vector<WStringView> Parts;
  for (size_t Start = 0;;) {
    const size_t Stop = S.find(Separator, Start);
    Parts.push_back(S.substr(Start, Stop == WStringView::npos ? WStringView::npos : Stop - Start));
    if (Stop == WStringView::npos) return Parts;
    Start = Stop + 1;
  }
}

// The digits of S as one number, negative after a "-", held to 32 bits.
int32_t NumberIn(WStringView S) {
  int64_t N = 0;
  for (const char16_t C : S)
    if (C >= u'0' && C <= u'9') N = std::min<int64_t>(N * 10 + (C - u'0'), int64_t{1} << 32);
  if (S.find(u'-') != WStringView::npos) N = -N;
  return static_cast<int32_t>(
      std::clamp<int64_t>(N, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A line "FLAGS<TAB>text", or the text alone for a run without a font. FLAGS:
// b i u k (small capitals) d (subscript) s (superscript) n (plain name) z
// (plain size) p (a paragraph first) m (a bookmark around the run), a number
// (size, colour and every measure of the paragraph), then "@" and the font name.
struct TRun {
  explicit TRun(WStringView Line) {
    const size_t Tab = Line.find(u'\t');
    if (Tab == WStringView::npos) {
      Text = Line;
      return;
    }
    HasFont = true;
    Text = Line.substr(Tab + 1);
    const WStringView Spec = Line.substr(0, Tab);
    const size_t At = std::min(Spec.find(u'@'), Spec.size());
    const WStringView Flags = Spec.substr(0, At);
    const auto Has = [Flags](char16_t C) { return Flags.find(C) != WStringView::npos; };
    Font.Bold = Has(u'b');
    Font.Italic = Has(u'i');
    Font.Underlined = Has(u'u');
    Font.SmallCaps = Has(u'k');
    Font.Subscript = Has(u'd');
    Font.Superscript = Has(u's');
    Font.PlainName = Has(u'n');
    Font.SetPlainSize(Has(u'z'));
    Font.Name = Spec.substr(std::min(At + 1, Spec.size()));
    Paragraph = Has(u'p');
    Bookmark = Has(u'm');
    const int32_t N = NumberIn(Flags);
    Font.Size = N;
    Font.Color = static_cast<TColor>(N);
    for (int32_t* Measure : {&Para.FirstLineIndent, &Para.HangingIndent, &Para.LeftIndent, &Para.LineSpacingSetValue,
                             &Para.LineSpacingSetValuePounds, &Para.RightIndent, &Para.SpaceAfter, &Para.SpaceBefore,
                             &Para.LayoutStartLength})
      *Measure = N;
    const uint32_t Kind = static_cast<uint32_t>(N);
    Para.Alignment = static_cast<TSCLayoutAlignment>(Kind % (sclalDistributed + 1));
    Para.LineSpaceing = static_cast<TSCLayoutLineSpacing>(Kind % (scllsAtleast + 1));
  }

  WString Text;
  bool HasFont = false;
  TKVStyleFont Font;
  bool Paragraph = false;
  bool Bookmark = false;
  TKVStyleLayoutParagraph Para;
};

}  // namespace

// Options: 1 colours, 2 default fonts, 4 the bookmark producer, 8 the last run
// inserted after the first. The first line names the default font, the local
// default font and the default size, separated by tabs; each further line is a run.
void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  const uint8_t Options = Data[0];
  const WString Input = fuzz::Text(Data + 1, Size - 1);
  const std::vector<WStringView> Lines = Cells(Input, u'\n');
  const std::unique_ptr<TKVRtfProducer> P =
      Options & 4 ? std::make_unique<TKVRtfProducerEx>() : std::make_unique<TKVRtfProducer>();
  P->UseColor = Options & 1;
  P->UseDefaultFont = Options & 2;
  const std::vector<WStringView> Defaults = Cells(Lines[0], u'\t');
  P->SetDefaultFontName(Defaults[0]);
  if (Defaults.size() > 1) P->SetDefaultFontNameLocal(Defaults[1]);
  if (Defaults.size() > 2) P->SetDefaultFontSizeRTF(NumberIn(Defaults[2]));

  int32_t AfterFirst = -1;
  for (size_t I = 1; I < Lines.size(); ++I) {
    const TRun Run(Lines[I]);
    const TKVStyleFont* Font = Run.HasFont ? &Run.Font : nullptr;
    if (Run.Paragraph) P->WriteParagraph(Run.Para);
    if (Run.Bookmark) P->BookmarkBegin("_ZV" + std::to_string(I));
    if ((Options & 8) && I > 1 && I + 1 == Lines.size())
      P->InsertText(AfterFirst, Run.Text, Font);
    else
      P->WriteText(Run.Text, Font);
    if (Run.Bookmark) P->BookmarkEnd();
    if (AfterFirst < 0) AfterFirst = P->GetPosition();
  }

  std::string Rtf;
  for (const char16_t C : P->GetResult()) {
    if (C >= 0x80) __builtin_trap();
    Rtf += static_cast<char>(C);
  }
  if (!Rtf.starts_with("{\\rtf1\\ansi\\ansicpg") || !PlainRtfText(Rtf) || !BalancedGroups(Rtf, true) ||
      !SplitMarkup(Rtf).Tags.empty())
    __builtin_trap();
}

}  // namespace zv
