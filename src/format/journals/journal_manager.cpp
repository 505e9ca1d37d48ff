/*
 * Keeps lists of journals with their full names and abbreviations, reads and writes them as
 * tab-separated lines, and finds a journal by name through two hashes, one for full names and one
 * for abbreviations. The manager owns the items, while the hashes hold plain pointers to them, so
 * a name change or a removal has to update both sides. An observer loads a list again from its
 * file. The combined manager asks the user's list before the system's, and lookups answer a shared
 * empty item when nothing matches.
 */
#include "format/journals/journal_manager.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/files/text_encoding.h"
#include "core/runtime/format.h"

#include <algorithm>

namespace zv {

namespace {

constexpr uint32_t kHashSize = 4093;

// The names of the name fields, by TJournalField, for messages.
constexpr std::array<WStringView, 4> CJournalPartTexts = {u"Full name", u"Abbreviation 1", u"Abbreviation 2",
                                                          u"Abbreviation 3"};

bool IsNameField(TJournalField AField) { return AField <= jfAbbrev3; }

// Tabs and line breaks separate fields and journals in the file, so inside a value each becomes a
// blank.
WString StorableText(WStringView Value) {
  WString Text(Value);
  for (char16_t& C : Text)
    if (C == u'\t' || C == u'\r' || C == u'\n') C = u' ';
  return Text;
}

WStringView SkipBlanks(WStringView S) { return S.substr(std::min(S.find_first_not_of(u' '), S.size())); }

struct TWord {
  WStringView Text;
  bool EndsWithHyphen;
};

// Words between blanks (every unit up to U+0020) and hyphens; a period is part of a word.
std::vector<TWord> ExtractStrs(WStringView S) {
  std::vector<TWord> Words;
  size_t I = 0;
  while (I < S.size()) {
    if (S[I] <= u' ') {
      ++I;
      continue;
    }
    const size_t Start = I;
    while (I < S.size() && S[I] > u' ' && S[I] != u'-') ++I;
    // The hyphen is remembered with the word before it, so "Bio-Med" gives "Bio" with the flag and
    // "Med" without, and the text can be joined again the same way.
    const bool Hyphen = I < S.size() && S[I] == u'-';
    if (I > Start) Words.push_back({S.substr(Start, I - Start), Hyphen});
    if (Hyphen) ++I;
  }
  return Words;
}

std::unique_ptr<TJournalManagerCombined>& Instance() {
  static std::unique_ptr<TJournalManagerCombined> Manager;
  return Manager;
}

}  // namespace

TJournalItem::TJournalItem(WStringView AFullName) { FFields[jfFullName] = StorableText(AFullName); }

const WString& TJournalItem::Abbrev(int Index) const {
  KV_ASSERT(Index >= 1 && Index <= 3);
  return FFields[jfFullName + Index];
}

// Changes a field and, for an owned journal's names, the owner's hash with it. The name check
// comes before the first change, so a duplicate raises with the item and the hashes untouched. A
// full name may not become empty, since lookups take an empty one to mean "not found".
void TJournalItem::Set(TJournalField AField, WStringView Value) {
  const WString Text = StorableText(Value);
  KV_ASSERT(AField != jfFullName || !Text.empty());
  const bool Indexed = FOwner != nullptr && IsNameField(AField);
  if (Indexed && !Text.empty()) FOwner->CheckNameFree(*this, AField, Text);
  // The old text is kept because its hash entry can only be found by it.
  const WString Old = std::move(FFields[AField]);
  FFields[AField] = Text;
  if (!Indexed) return;
  THashMapIWStr& Hash = AField == jfFullName ? FOwner->FHashFull : FOwner->FHashAbbr;
  // An abbreviation stays indexed while another abbreviation of this journal equals it.
  bool StillUsed = false;
  if (AField != jfFullName)
    for (int K = jfAbbrev1; K <= jfAbbrev3; ++K) StillUsed = StillUsed || SameTextFolded(FFields[K], Old);
  if (!Old.empty() && !StillUsed) FOwner->Unindex(Hash, Old, this);
  if (!Text.empty()) Hash.Add(Text, this);
}

// Moves a journal that already has an owner to another manager. Every name is checked against the
// new manager first, so a duplicate raises while the journal is still in its old list.
void TJournalItem::SetOwner(TJournalManager& AOwner) {
  KV_ASSERT(!FullName().empty());
  KV_ASSERT(FOwner != nullptr);
  if (&AOwner == FOwner) return;
  for (int F = jfFullName; F <= jfAbbrev3; ++F)
    if (!FFields[F].empty()) AOwner.CheckNameFree(*this, static_cast<TJournalField>(F), FFields[F]);
  AOwner.AddJournal(FOwner->Extract(FOwner->IndexOf(*this)));
}

// Reads what follows the full name, one field up to each tab, and answers whether any was filled.
// "J. Foo", tab, tab, "JF" gives "J. Foo", an empty second abbreviation and "JF". The fields are
// set without touching a hash, so this belongs before AddJournal, which indexes them.
bool TJournalItem::LoadFromString(WStringView ARest) {
  bool Any = false;
  for (int F = jfAbbrev1; F < kJournalFieldCount; ++F) {
    ARest = SkipBlanks(ARest);
    const size_t Stop = std::min(ARest.find(u'\t'), ARest.size());
    FFields[F] = ARest.substr(0, Stop);
    Any = Any || !FFields[F].empty();
    ARest = ARest.substr(std::min(Stop + 1, ARest.size()));
  }
  return Any;
}

// Empty fields are written too, since a field is known only by its position in the line.
void TJournalItem::SaveToString(TWideStringBuffer& StrBuff) const {
  for (const WString& Field : FFields) {
    StrBuff.Add(Field);
    StrBuff.Add(u"\t");
  }
  StrBuff.Add(u"\r\n");
}

// Abbreviation word i looks among the full name's words from the count of
// words matched so far on, so the words of the two must come in the same order.
WString TJournalItem::GetAbbrevWithPeriod(WStringView AAbbrev) const {
  const std::vector<TWord> Full = ExtractStrs(FullName());
  const std::vector<TWord> Words = ExtractStrs(AAbbrev);
  std::vector<bool> Matched(Words.size());
  size_t MatchCount = 0;
  for (size_t I = 0; I < Words.size(); ++I) {
    const WStringView W = Words[I].Text;
    const auto Hit = std::find_if(Full.begin() + static_cast<ptrdiff_t>(std::min(MatchCount, Full.size())),
                                  Full.end(), [&](const TWord& F) {
                                    // Only a true shortening counts: a word equal to the full one
                                    // gets no period, and "J." matches nothing, so its period is
                                    // not doubled. With "Journal of Chemistry", "J Chem" becomes
                                    // "J. Chem.". Case matters.
                                    return F.Text.size() > W.size() && F.Text.starts_with(W);
                                  });
    if (Hit == Full.end()) continue;
    Matched[I] = true;
    ++MatchCount;
  }
  // With no match the text goes back as it was, spacing included; otherwise the words are joined
  // anew with single blanks.
  if (MatchCount == 0) return WString(AAbbrev);
  WString Result;
  for (size_t I = 0; I < Words.size(); ++I) {
    Result += Words[I].Text;
    if (Matched[I]) Result += u'.';
    if (Words[I].EndsWithHyphen)
      Result += u'-';
    else if (I + 1 < Words.size())
      Result += u' ';
  }
  return Result;
}

// Callers recognise it by its empty full name, which no journal in a list can have.
const TJournalItem& NullJournalItem() {
  static const TJournalItem Null;
  return Null;
}

TJournalManager::TJournalManager()
    : FHashFull(kHashSize), FHashAbbr(kHashSize), FObserver([this](void* Sender) { OnReload(Sender); }, cftUnknown) {}

// The file is read before the list is emptied, so a failed read keeps the list.
void TJournalManager::LoadFromFile(const WString& AFileName) {
  // The name is kept even when the file does not exist yet, so that a later Save can create it.
  FFileName = AFileName;
  if (!WideFileExists(AFileName)) return;
  WString Text;
  bool Read;
  try {
    Read = KVFileToStr8(AFileName, Text, true);
  } catch (const EDecodeFileError&) {
    // A file that fails to decode on the first reading is read again with its encoding detected.
    Read = KVFileToStrWAutoDetectEncoding(AFileName, Text);
  }
  if (!Read) return;
  Clear();
  LoadFromString(Text);
  FObserver.SetFileName(AFileName);
}

// Adds to the list without clearing it. A line ends at either break character, so CR LF leaves an
// empty line between, which is skipped for lack of a name. Of several lines with the same full
// name, the first stays.
void TJournalManager::LoadFromString(WStringView AData) {
  while (!AData.empty()) {
    const size_t Stop = std::min(AData.find_first_of(u"\r\n"), AData.size());
    const WStringView Line = SkipBlanks(AData.substr(0, Stop));
    AData = AData.substr(std::min(Stop + 1, AData.size()));
    const size_t Tab = std::min(Line.find(u'\t'), Line.size());
    const WStringView Name = Line.substr(0, Tab);
    if (Name.empty() || FindFull(Name) != nullptr) continue;
    auto Journal = std::make_unique<TJournalItem>(Name);
    Journal->LoadFromString(Line.substr(std::min(Tab + 1, Line.size())));
    AddJournal(std::move(Journal));
  }
}

WString TJournalManager::SaveToString() const {
  TWideStringBuffer Buffer;
  for (const auto& Journal : FJournals) Journal->SaveToString(Buffer);
  return Buffer.AsString();
}

// The name and the observer change only after the write, so a write that raises leaves the manager
// on its old file.
void TJournalManager::SaveToFile(const WString& AFileName) {
  ExportToFile(AFileName);
  FFileName = AFileName;
  FObserver.SetFileName(AFileName);
}

void TJournalManager::ExportToFile(const WString& AFileName) const { KVStrToFile8(AFileName, SaveToString(), true); }

void TJournalManager::Save() {
  if (FFileName.empty()) throw EJournalFileNoAssigned(u"Filename for journal data not assigned!");
  SaveToFile(FFileName);
}

// Takes ownership and enters the names in the hashes. Only the full name has to be new here; a
// caller that needs unused abbreviations checks them beforehand, as SetOwner does.
TJournalItem& TJournalManager::AddJournal(std::unique_ptr<TJournalItem> AJournal) {
  KV_ASSERT(AJournal != nullptr);
  KV_ASSERT(!AJournal->FullName().empty());
  KV_ASSERT(FindFull(AJournal->FullName()) == nullptr);
  TJournalItem& Journal = *AJournal;
  Journal.FOwner = this;
  FJournals.push_back(std::move(AJournal));
  FHashFull.Add(Journal.FullName(), &Journal);
  for (int K = jfAbbrev1; K <= jfAbbrev3; ++K)
    if (!Journal.FFields[K].empty()) FHashAbbr.Add(Journal.FFields[K], &Journal);
  return Journal;
}

// An index outside the list does nothing, so DeleteJournal ignores a journal of another manager,
// for which IndexOf gives -1.
void TJournalManager::Delete(int Index) {
  if (Index >= 0 && Index < Count()) Extract(Index);
}

void TJournalManager::DeleteJournal(const TJournalItem& AJournal) { Delete(IndexOf(AJournal)); }

// Compares addresses, not names, so an equal copy is not found.
int TJournalManager::IndexOf(const TJournalItem& AJournal) const {
  const auto It = std::find_if(FJournals.begin(), FJournals.end(), [&](const auto& J) { return J.get() == &AJournal; });
  return It == FJournals.end() ? -1 : static_cast<int>(It - FJournals.begin());
}

// Hands the item to the caller, out of the list and both hashes. Unlike Delete, it asserts the
// index.
std::unique_ptr<TJournalItem> TJournalManager::Extract(int Index) {
  KV_ASSERT(Index >= 0 && Index < Count());
  std::unique_ptr<TJournalItem> Journal = std::move(FJournals[Index]);
  FJournals.erase(FJournals.begin() + Index);
  Unindex(FHashFull, Journal->FullName(), Journal.get());
  for (int K = jfAbbrev1; K <= jfAbbrev3; ++K) Unindex(FHashAbbr, Journal->FFields[K], Journal.get());
  Journal->FOwner = nullptr;
  return Journal;
}

// Destroys the items, so pointers and references from earlier lookups end here; loading a file
// again does this too.
void TJournalManager::Clear() {
  FJournals.clear();
  FHashFull.Clear();
  FHashAbbr.Clear();
}

TJournalItem* TJournalManager::FindFull(WStringView AName) const {
  void* Data;
  return FHashFull.Find(AName, Data) ? static_cast<TJournalItem*>(Data) : nullptr;
}

TJournalItem* TJournalManager::FindAbbrev(WStringView AName) const {
  void* Data;
  return FHashAbbr.Find(AName, Data) ? static_cast<TJournalItem*>(Data) : nullptr;
}

// A name must be free among both full names and abbreviations, but the journal's own entries do
// not count: its abbreviation may equal its full name.
void TJournalManager::CheckNameFree(const TJournalItem& AJournal, TJournalField AField, WStringView AName) const {
  const TJournalItem* Full = FindFull(AName);
  const TJournalItem* Abbrev = FindAbbrev(AName);
  if ((Full != nullptr && Full != &AJournal) || (Abbrev != nullptr && Abbrev != &AJournal))
    throw EJournalDuplicated(Format(u"Journal %s duplicated: %s", {CJournalPartTexts[AField], AName}));
}

// Only an entry that finds AJournal goes: a name taken over by a later journal stays its.
void TJournalManager::Unindex(THashMapIWStr& AHash, const WString& AName, const TJournalItem* AJournal) {
  void* Data;
  if (!AName.empty() && AHash.Find(AName, Data) && Data == AJournal) AHash.Delete(AName);
}

void TJournalManager::OnReload(void*) { LoadFromFile(FObserver.FileName()); }

// A full name wins over another journal's equal abbreviation.
const TJournalItem& TJournalManager::GetJournalByAnyName(WStringView AJnlName) const {
  const TJournalItem* Journal = FindFull(AJnlName);
  if (Journal == nullptr) Journal = FindAbbrev(AJnlName);
  return Journal != nullptr ? *Journal : NullJournalItem();
}

const TJournalItem& TJournalManager::GetJournalByFullName(WStringView AFullName) const {
  const TJournalItem* Journal = FindFull(AFullName);
  return Journal != nullptr ? *Journal : NullJournalItem();
}

const TJournalItem& TJournalManager::GetJournalFromIndex(int Index) const {
  return Index >= 0 && Index < Count() ? *FJournals[Index] : NullJournalItem();
}

void TJournalManagerCombined::Load() {
  FSys.LoadFromFile(ConfigPath() + u"JournalListNew.dat");
  FUser.LoadFromFile(ConfigPath() + u"JournalListUser.dat");
}

// Any match in the user's list wins, so a user abbreviation hides a system journal with that full
// name.
const TJournalItem& TJournalManagerCombined::GetJournalByAnyName(WStringView AJnlName) const {
  const TJournalItem& User = FUser.GetJournalByAnyName(AJnlName);
  return !User.FullName().empty() ? User : FSys.GetJournalByAnyName(AJnlName);
}

bool TJournalManagerCombined::GetUserJournal(WStringView AJnlName) const {
  return !FUser.GetJournalByAnyName(AJnlName).FullName().empty();
}

// Only the user's list is written; the system list is just read.
void TJournalManagerCombined::Save() { FUser.SaveToFile(ConfigPath() + u"JournalListUser.dat"); }

// Loads both lists on first use. The manager is stored only once loaded, so if loading raises, the
// next call tries again.
TJournalManagerCombined& JournalManager() {
  std::unique_ptr<TJournalManagerCombined>& Manager = Instance();
  if (!Manager) {
    auto Loaded = std::make_unique<TJournalManagerCombined>();
    Loaded->Load();
    Manager = std::move(Loaded);
  }
  return *Manager;
}

// References from JournalManager() end here; its next call loads the lists from their files again.
void ResetJournalManager() { Instance().reset(); }

}  // namespace zv
