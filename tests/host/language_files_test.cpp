// The shipped language files: each text once, its translation with the same
// placeholders, and a line for every text the system translates.

#include "core/files/file_io.h"
#include "core/messages/translation.h"
#include "core/protocol/addin_consts.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "host/ribbon/toolbar_provider.h"
#include "host/setup/data_root_setup.h"
#include "model/meta/meta_data_mgr.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return Bytes.str();
}

std::vector<std::pair<std::string, std::string>> LanguageLines(const std::string& Name) {
  std::vector<std::pair<std::string, std::string>> Lines;
  std::istringstream In(ReadAll(fs::path(ZV_SHIPPED_DATA_DIR) / "locale" / Name));
  for (std::string Line; std::getline(In, Line);) {
    const size_t Eq = Line.find('=');
    EXPECT_TRUE(Eq != std::string::npos && Eq > 0) << Name << ": " << Line;
    if (Eq == std::string::npos) continue;
    Lines.emplace_back(Line.substr(0, Eq), Line.substr(Eq + 1));
  }
  return Lines;
}

// The arguments a format text takes, each as its position and kind ("%1:s"
// takes the second; a plain one the one after the last taken).
std::multiset<std::string> Placeholders(const std::string& Text) {
  static const std::regex Spec(R"(%(?:(\d+):)?-?\d*(?:\.\d+)?([a-zA-Z%]))");
  std::multiset<std::string> Found;
  int Next = 0;
  for (std::sregex_iterator I(Text.begin(), Text.end(), Spec), End; I != End; ++I) {
    if ((*I)[2] == "%") continue;
    const int Index = (*I)[1].matched ? std::stoi((*I)[1]) : Next;
    Next = Index + 1;
    Found.insert(std::to_string(Index) + (*I)[2].str());
  }
  return Found;
}

TEST(LanguageFilesTest, EachTextOnceWithItsPlaceholdersAndNoBlankTranslation) {
  const auto Zh = LanguageLines("zh.txt");
  const auto En = LanguageLines("en.txt");
  ASSERT_FALSE(Zh.empty());
  std::set<WString> Folded;
  for (const auto& [English, Chinese] : Zh) {
    EXPECT_TRUE(Folded.insert(WideUpperCase(Utf8ToW(English))).second) << English << " twice (letter case ignored)";
    // An empty translation would blank the text where it is shown.
    EXPECT_FALSE(Chinese.empty()) << English;
    EXPECT_EQ(Placeholders(Chinese), Placeholders(English)) << English << "=" << Chinese;
  }
  // The English file holds the same texts, each given back as it is.
  std::map<std::string, std::string> EnTexts(En.begin(), En.end());
  EXPECT_EQ(EnTexts.size(), En.size()) << "en.txt holds a text twice";
  for (const auto& [Text, Translation] : En) EXPECT_EQ(Translation, Text) << "en.txt changes " << Text;
  for (const auto& Line : Zh) EXPECT_TRUE(EnTexts.count(Line.first)) << "en.txt lacks " << Line.first;
  EXPECT_EQ(En.size(), Zh.size()) << "en.txt holds texts that zh.txt lacks";
}

// A text the code hands to the translation: a literal, or a named constant
// whose literal the sources define.
struct TTranslatedText {
  std::string Text, Where;
};

// The concatenated u"..." literals at Pos, unescaped to UTF-8; false when
// none starts there.
bool ReadLiterals(const std::string& Source, size_t& Pos, std::string& Text) {
  bool Any = false;
  for (;;) {
    while (Pos < Source.size() && std::isspace(static_cast<unsigned char>(Source[Pos]))) ++Pos;
    if (Source.compare(Pos, 2, "u\"") != 0) return Any;
    Any = true;
    for (Pos += 2; Pos < Source.size() && Source[Pos] != '"'; ++Pos) {
      if (Source[Pos] != '\\') {
        Text += Source[Pos];
        continue;
      }
      const char E = Source[++Pos];
      if (E == 'u') {
        Text += WToUtf8(WString(1, static_cast<char16_t>(std::stoi(Source.substr(Pos + 1, 4), nullptr, 16))));
        Pos += 4;
      } else {
        Text += E == 'n' ? '\n' : E == 'r' ? '\r' : E == 't' ? '\t' : E;
      }
    }
    ++Pos;
  }
}

bool IsNameChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

std::vector<TTranslatedText> TextsPassedToTranslation() {
  std::map<fs::path, std::string> Sources;
  for (const char* Dir : {"src", "tools"})
    for (const fs::directory_entry& E : fs::recursive_directory_iterator(fs::path(ZV_SOURCE_DIR) / Dir))
      if (E.path().extension() == ".cpp" || E.path().extension() == ".h") Sources[E.path()] = ReadAll(E.path());

  // Named texts: kName[] = u"..." and kName = u"...".
  std::map<std::string, std::string> Constants;
  for (const auto& [Path, Source] : Sources)
    for (size_t At = Source.find("= u\""); At != std::string::npos; At = Source.find("= u\"", At + 1)) {
      size_t End = At;
      while (End > 0 && Source[End - 1] == ' ') --End;
      if (End >= 2 && Source.compare(End - 2, 2, "[]") == 0) End -= 2;
      size_t Begin = End;
      while (Begin > 0 && IsNameChar(Source[Begin - 1])) --Begin;
      size_t Pos = At + 1;
      std::string Text;
      if (Begin < End && ReadLiterals(Source, Pos, Text)) Constants[Source.substr(Begin, End - Begin)] = Text;
    }

  std::vector<TTranslatedText> Texts;
  for (const auto& [Path, Source] : Sources)
    for (size_t At = Source.find("_("); At != std::string::npos; At = Source.find("_(", At + 1)) {
      if (At > 0 && IsNameChar(Source[At - 1])) continue;
      const std::string Where = fs::relative(Path, ZV_SOURCE_DIR).string() + ":" +
                                std::to_string(std::count(Source.begin(), Source.begin() + At, '\n') + 1);
      size_t Pos = At + 2;
      std::string Text;
      if (ReadLiterals(Source, Pos, Text)) {
        Texts.push_back({Text, Where});
        continue;
      }
      size_t End = Pos;
      while (End < Source.size() && IsNameChar(Source[End])) ++End;
      const auto Constant = Constants.find(Source.substr(Pos, End - Pos));
      if (End < Source.size() && Source[End] == ')' && Constant != Constants.end())
        Texts.push_back({Constant->second, Where});
    }
  return Texts;
}

class TranslatedTextsTest : public test::HomeTest {
 protected:
  void SetUp() override {
    SetupDataRoot(Utf8ToW(ZV_SHIPPED_DATA_DIR));
    ResetMetaDataMgr();
    Lang().Clear();
  }
  void TearDown() override {
    Lang().Clear();
    ResetMetaDataMgr();
    NetMode().FSystemLanuage.clear();
  }
};

// Without a line a text shows in English to a Chinese user. Texts that reach
// the translation through a variable are listed from where they come from:
// the ribbon's captions and supertips and the field definitions' titles.
TEST_F(TranslatedTextsTest, EveryTextTheSystemTranslatesHasAChineseLine) {
  std::vector<TTranslatedText> Texts = TextsPassedToTranslation();
  ASSERT_GT(Texts.size(), 10u);

  TToolbarProvider Ribbon;
  for (const char16_t* Id : {u"ZV.Tab", u"ZV.OpenGroup", u"ZV.CitationGroup", u"ZV.EditGroup", u"ZV.ToolsGroup",
                             u"ZV.MiscGroup"})
    Texts.push_back({WToUtf8(Ribbon.GetCaption(Id)), "ribbon caption " + WToUtf8(Id)});
  for (const WStringView Id : CAddinCommandIDs) {
    const WString Control = u"ZV." + WString(Id);
    for (const WString& Text : {Ribbon.GetCaption(Control), Ribbon.GetHint(Control)})
      if (!Text.empty()) Texts.push_back({WToUtf8(Text), "ribbon text of " + WToUtf8(Control)});
  }
  for (const TKVItemType Type : {itRef, itNote}) {
    const TMetaTemplates& Templates = MetaDataMgr().GetTemplates(Type);
    for (int32_t T = 0; T < Templates.Count(); ++T) {
      const TMetaTemplate& Template = Templates.GetTemplateByIndex(T);
      Texts.push_back({WToUtf8(Template.Title()), "reference type " + WToUtf8(Template.Name())});
      for (int32_t F = 0; F < Template.Count(); ++F) {
        const TMetaFieldTmpl& Field = Template.GetFieldByIndex(F);
        const std::string Where = "field " + WToUtf8(Field.Name()) + " of " + WToUtf8(Template.Name());
        Texts.push_back({WToUtf8(Field.Title()), Where});
        Texts.push_back({WToUtf8(Field.Group()), Where});
      }
    }
  }

  // Read by the host's own loader, as a Chinese add-in has it.
  NetMode().FSystemLanuage = u"Chinese";
  loadLang();
  ASSERT_GT(Lang().Count(), 0);
  std::set<std::string> Missing;
  for (const TTranslatedText& T : Texts)
    if (Lang().IndexOfName(Utf8ToW(T.Text)) < 0) Missing.insert(T.Where + ": \"" + T.Text + "\"");
  for (const std::string& M : Missing) ADD_FAILURE() << M << " has no line in data/locale/zh.txt";
}

}  // namespace
}  // namespace zv
