/*
 * Models an open document as a flat list of items in order, with variables, one cursor and a
 * record of the messages shown and addresses opened. Snapshot turns it into the data a request
 * carries; Apply carries out a reply's actions, changing the items through InsertAt, EraseAt,
 * WriteResult and RemoveFieldCodes. FCaret, FInField, FCaretStory and FBookmark together describe
 * the cursor and have to stay in step. Fields are found by code through an index that is rebuilt
 * on the first search after FIndexed was cleared, so a change to positions or codes must clear it.
 */
#include "addin_client/addin_document.h"

#include "addin_client/rtf_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zv::addin {

namespace {

// A name's position is the value of its TDocStory enumerator; StoryName and StoryFromName convert
// by that position, so the order must match the enumeration.
constexpr std::array<std::string_view, 3> kStoryNames = {"ofsMainText", "ofsFootNote", "ofsTextFrame"};
// The codes of the add-in's own fields; removing field codes leaves other fields alone.
constexpr std::string_view kAddinCodePrefix = " ADDIN ZV.";
constexpr size_t kNone = std::string::npos;

bool Holds(const std::vector<std::string>& Names, std::string_view Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

TDocStory StoryMember(const TJson& Jo, std::string_view What) {
  // An item or cursor without a "story" member belongs to the main text; a name that is not in
  // kStoryNames raises.
  TDocStory Story = dsMainText;
  const TJson* Name = Member(Jo, "story", jkText, What);
  if (Name != nullptr && !StoryFromName(Name->get_ref<const std::string&>(), Story))
    throw EAddinClient(std::string(What) + " names no story: " + JsonText(*Name));
  return Story;
}

std::string TextMember(const TJson& Jo, std::string_view Name, std::string_view What) {
  const TJson* Value = Member(Jo, Name, jkText, What);
  return Value == nullptr ? std::string() : Value->get<std::string>();
}

}  // namespace

TDocItem DocItemFromJson(const TJson& Jo) {
  constexpr std::string_view What = "a document item";
  CheckMembers(Jo, {"story", "code", "result", "isrtf", "footnotes"}, What);
  TDocItem Item;
  Item.Story = StoryMember(Jo, What);
  Item.Code = TextMember(Jo, "code", What);
  Item.Result = TextMember(Jo, "result", What);
  if (const TJson* IsRtf = Member(Jo, "isrtf", jkBoolean, What)) Item.IsRtf = IsRtf->get<bool>();
  if (const TJson* Notes = Member(Jo, "footnotes", jkArray, What))
    for (const TJson& Note : *Notes) {
      if (!Note.is_string()) throw EAddinClient("a footnote must be a text, not " + JsonText(Note));
      Item.Footnotes.push_back(Note.get<std::string>());
    }
  // Bookmarks come from the RTF result itself, so they are read only after Result and IsRtf are
  // set. WriteResult repeats this whenever a result changes.
  if (Item.IsRtf) Item.Bookmarks = ReadRtf(Item.Result).Bookmarks;
  return Item;
}

std::string_view StoryName(TDocStory Story) { return kStoryNames[Story]; }

// Story is left untouched when the name is unknown.
bool StoryFromName(std::string_view Name, TDocStory& Story) {
  const auto It = std::find(kStoryNames.begin(), kStoryNames.end(), Name);
  if (It == kStoryNames.end()) return false;
  Story = static_cast<TDocStory>(It - kStoryNames.begin());
  return true;
}

std::string TDocItem::Text() const { return IsRtf ? ReadRtf(Result).Text : Result; }

TAddinDocument::TAddinDocument(std::string Name) : FName(std::move(Name)) {}

TAddinDocument TAddinDocument::FromJson(const TJson& Jo) {
  constexpr std::string_view What = "the document";
  CheckMembers(Jo, {"name", "items", "variables", "cursor"}, What);
  // TextMember answers an empty text for a missing member, so the presence test is what separates
  // a missing name, which becomes "Document1", from one given as empty.
  TAddinDocument Doc(Jo.contains("name") ? TextMember(Jo, "name", What) : std::string("Document1"));
  if (const TJson* Items = Member(Jo, "items", jkArray, What))
    for (const TJson& Item : *Items) Doc.FItems.push_back(DocItemFromJson(Item));
  if (const TJson* Variables = Member(Jo, "variables", jkObject, What))
    for (const auto& [Name, Value] : Variables->items()) {
      if (!Value.is_string()) throw EAddinClient("the variable \"" + Name + "\" must be a text, not " + JsonText(Value));
      Doc.FVariables[Name] = Value.get<std::string>();
    }
  // The cursor comes last, because it may refer to a field, bookmark or position among the items
  // read above.
  const auto Cursor = Jo.find("cursor");
  if (Cursor == Jo.end())
    Doc.PlaceCursorAtEnd();
  else
    Doc.PlaceCursor(*Cursor);
  return Doc;
}

void TAddinDocument::Insert(TDocItem Item) {
  // Inside a field FCaret is that field's index; otherwise it is the gap before the item of that
  // index. From within field item 2 the new item therefore goes to 3 and the cursor to 4; from the
  // gap at 2 they go to 2 and 3.
  const size_t At = FInField ? FCaret + 1 : FCaret;
  // The cursor's story replaces whatever story the item came with.
  Item.Story = FCaretStory;
  InsertAt(At, std::move(Item));
  FCaret = At + 1;
  FInField = false;
  FBookmark.clear();
}

// Number counts the fields from 1 through all stories, as "index" does in Snapshot and Dump. Zero
// matches no field and raises.
void TAddinDocument::PlaceCursorInField(size_t Number) {
  size_t Seen = 0;
  for (size_t I = 0; I < FItems.size(); ++I) {
    // Plain items are skipped before Seen grows, so after a failed search Seen is the total number
    // of fields that the error reports.
    if (!FItems[I].IsField() || ++Seen != Number) continue;
    FCaret = I;
    FInField = true;
    FCaretStory = FItems[I].Story;
    FBookmark.clear();
    return;
  }
  throw EAddinClient("the document has " + std::to_string(Seen) + " fields, no field " + std::to_string(Number));
}

void TAddinDocument::PlaceCursorAtBookmark(std::string_view Name) {
  for (size_t I = 0; I < FItems.size(); ++I) {
    if (!Holds(FItems[I].Bookmarks, Name)) continue;
    FCaret = I;
    // A bookmark can also lie in a plain item; the cursor then stands in the gap before it, and
    // FBookmark still names the bookmark.
    FInField = FItems[I].IsField();
    FCaretStory = FItems[I].Story;
    FBookmark = Name;
    return;
  }
  throw EAddinClient("the document has no bookmark \"" + std::string(Name) + "\"");
}

void TAddinDocument::PlaceCursorAt(size_t Position, TDocStory Story) {
  // A position equal to the number of items is valid: it is the gap after the last one.
  if (Position > FItems.size())
    throw EAddinClient("the document has " + std::to_string(FItems.size()) + " items, no position " +
                       std::to_string(Position));
  FCaret = Position;
  FInField = false;
  FCaretStory = Story;
  FBookmark.clear();
}

void TAddinDocument::PlaceCursorAtEnd() { PlaceCursorAt(EndOfMainText(), dsMainText); }

void TAddinDocument::PlaceCursor(const TJson& Spec) {
  constexpr std::string_view What = "a cursor";
  // Tested first, as "end" is a plain text and the checks below are for an object with members.
  if (Spec == "end") {
    PlaceCursorAtEnd();
    return;
  }
  CheckMembers(Spec, {"field", "bookmark", "position", "story"}, What);
  // A field or bookmark is taken only when it stands alone: {"field": 1, "story": "ofsMainText"}
  // passes every branch and raises. Only a position may come with a story.
  if (const TJson* Number = Member(Spec, "field", jkCount, What); Number != nullptr && Spec.size() == 1)
    PlaceCursorInField(Number->get<size_t>());
  else if (const TJson* Name = Member(Spec, "bookmark", jkText, What); Name != nullptr && Spec.size() == 1)
    PlaceCursorAtBookmark(Name->get_ref<const std::string&>());
  else if (const TJson* Position = Member(Spec, "position", jkCount, What))
    PlaceCursorAt(Position->get<size_t>(), StoryMember(Spec, What));
  else
    throw EAddinClient("a cursor is \"end\", {\"field\": number}, {\"bookmark\": name} or {\"position\": number, "
                       "\"story\": name}, not " + JsonText(Spec));
}

TJson TAddinDocument::Snapshot() const {
  std::array<TJson, kStoryNames.size()> Stories;
  // A default TJson is null; filling in objects makes a story without fields appear as an empty
  // object.
  Stories.fill(TJson::object());
  TJson Current = TJson::object();
  size_t Index = 0;
  for (size_t I = 0; I < FItems.size(); ++I) {
    const TDocItem& Item = FItems[I];
    if (!Item.IsField()) continue;
    TJson Entry = TJson::object();
    Entry["code"] = Item.Code;
    // The number runs through all stories. Three fields in the main text, a footnote and the main
    // text again get 1, 2 and 3, so the main text holds "1" and "3" and the footnotes hold "2".
    Entry["index"] = ++Index;
    // Copied here because Entry is moved away below. With the cursor outside a field, "current"
    // stays an empty object.
    if (FInField && I == FCaret) Current = Entry;
    // Each field is named by its number, which no other field has.
    AppendMember(Stories[Item.Story], std::to_string(Index), std::move(Entry));
  }
  TJson Fields = TJson::object();
  for (size_t S = 0; S < Stories.size(); ++S) Fields[std::string(kStoryNames[S])] = std::move(Stories[S]);
  TJson Variables = TJson::object();
  for (const auto& [Name, Value] : FVariables) AppendMember(Variables, Name, Value);
  TJson Data = TJson::object();
  Data["document"] = TJson::object({{"name", FName}});
  Data["fields"] = std::move(Fields);
  Data["variables"] = std::move(Variables);
  Data["current"] = std::move(Current);
  Data["currentinfo"] = FBookmark;
  return Data;
}

// The order of the actions matters. New fields come before results, so one reply can add a field
// and fill it; Locate follows the results, as these bring the bookmarks it may look for; the field
// codes go last, since the steps before find fields by code. An action that raises leaves those
// before it carried out.
void TAddinDocument::Apply(const TJson& Action) {
  if (const auto Delete = Action.find("Delete"); Delete != Action.end())
    for (const TJson& Code : *Delete) {
      // Finds the first field with this code, so a code listed twice deletes two fields that share
      // it.
      const size_t At = FindFieldAt(Code.get_ref<const std::string&>());
      if (At == kNone) throw EAddinClient("Delete names the field " + JsonText(Code) + ", which the document does not hold");
      EraseAt(At);
    }
  if (const auto Fields = Action.find("Field"); Fields != Action.end())
    for (const TJson& New : *Fields) {
      TDocItem Item;
      Item.Code = New["code"].get<std::string>();
      Item.Result = New["text"].get<std::string>();
      // At the end the cursor does not move to the new field: a cursor that already stands in that
      // gap stays before it. Any other value inserts at the cursor and moves it behind the new
      // field.
      if (New["postion"] == "ofpEnd")
        InsertAt(EndOfMainText(), std::move(Item));
      else
        Insert(std::move(Item));
    }
  // Variables are merged by name; those the reply does not mention keep their values.
  if (const auto Variables = Action.find("Variable"); Variables != Action.end())
    for (const auto& [Name, Value] : Variables->items()) FVariables[Name] = Value.get<std::string>();
  const auto Write = [this](const TJson& Item) {
    WriteResult(Item["code"].get<std::string>(), Item["text"].get<std::string>(), Item["isrtf"].get<bool>(),
                Item["footnode"].get<bool>());
  };
  // "Write" holds one item per field, "Paste" is one item.
  if (const auto Written = Action.find("Write"); Written != Action.end())
    for (const TJson& Item : *Written) Write(Item);
  if (const auto Pasted = Action.find("Paste"); Pasted != Action.end()) Write(*Pasted);
  if (const auto Move = Action.find("Locate"); Move != Action.end()) Locate(*Move);
  if (const auto Url = Action.find("OpenUrl"); Url != Action.end()) FUrls.push_back(Url->get<std::string>());
  if (const auto Copy = Action.find("CopyVariable"); Copy != Action.end()) FCopyVariable = Copy->get<bool>();
  if (Action.contains("RemoveFields")) RemoveFieldCodes();
}

void TAddinDocument::Show(TShownMessage Message) { FMessages.push_back(std::move(Message)); }

// The pointers lead into FItems, as do those of FindField and CurrentField; inserting or removing
// an item may invalidate them.
std::vector<const TDocItem*> TAddinDocument::Fields() const {
  std::vector<const TDocItem*> Out;
  for (const TDocItem& Item : FItems)
    if (Item.IsField()) Out.push_back(&Item);
  return Out;
}

const TDocItem* TAddinDocument::FindField(std::string_view Code) const {
  const size_t At = FindFieldAt(Code);
  return At == kNone ? nullptr : &FItems[At];
}

const TDocItem* TAddinDocument::CurrentField() const { return FInField ? &FItems[FCaret] : nullptr; }

TJson TAddinDocument::Dump() const {
  TJson Items = TJson::array();
  size_t Index = 0;
  size_t CaretIndex = 0;
  for (size_t I = 0; I < FItems.size(); ++I) {
    const TDocItem& Item = FItems[I];
    TJson Jo = TJson::object();
    Jo["story"] = StoryName(Item.Story);
    Jo["code"] = Item.Code;
    if (Item.IsField()) Jo["index"] = ++Index;
    // Index was raised just above for this very item, since a cursor in a field stands on a field.
    if (FInField && I == FCaret) CaretIndex = Index;
    Jo["result"] = Item.Result;
    Jo["isrtf"] = Item.IsRtf;
    Jo["text"] = Item.Text();
    Jo["footnotes"] = Item.Footnotes;
    Jo["bookmarks"] = Item.Bookmarks;
    Items.push_back(std::move(Jo));
  }
  TJson Cursor = TJson::object();
  if (FInField)
    Cursor["field"] = CaretIndex;
  else
    Cursor["position"] = FCaret;
  Cursor["story"] = StoryName(FCaretStory);
  if (!FBookmark.empty()) Cursor["bookmark"] = FBookmark;
  TJson Messages = TJson::array();
  for (const TShownMessage& Message : FMessages) Messages.push_back({{"msg", Message.Msg}, {"msgtype", Message.MsgType}});
  TJson Out = TJson::object();
  Out["name"] = FName;
  Out["items"] = std::move(Items);
  Out["variables"] = FVariables;
  Out["cursor"] = std::move(Cursor);
  Out["urls"] = FUrls;
  Out["messages"] = std::move(Messages);
  // Left out until a reply has set it, which keeps "never set" apart from false.
  if (FCopyVariable) Out["copyvariable"] = *FCopyVariable;
  return Out;
}

// Fills the index although the method is const, so even readers must not call it from two threads
// at once.
size_t TAddinDocument::FindFieldAt(std::string_view Code) const {
  if (!FIndexed) {
    FFirstByCode.clear();
    // emplace keeps the entry already there: of two fields with the same code at 1 and 4, the
    // search finds the one at 1.
    for (size_t I = 0; I < FItems.size(); ++I)
      if (FItems[I].IsField()) FFirstByCode.emplace(FItems[I].Code, I);
    FIndexed = true;
  }
  const auto It = FFirstByCode.find(std::string(Code));
  return It == FFirstByCode.end() ? kNone : It->second;
}

// After the last item of the main text; at the very end when it has none.
size_t TAddinDocument::EndOfMainText() const {
  for (size_t I = FItems.size(); I > 0; --I)
    if (FItems[I - 1].Story == dsMainText) return I;
  return FItems.size();
}

void TAddinDocument::InsertAt(size_t Position, TDocItem Item) {
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(Position), std::move(Item));
  // Keeps the cursor at its place. An insertion at 2 moves a cursor in field item 2 along with its
  // field to 3, while a cursor in the gap at 2 stays before the new item.
  if (Position < FCaret || (Position == FCaret && FInField)) ++FCaret;
  FIndexed = false;
}

void TAddinDocument::EraseAt(size_t Position) {
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Position));
  // When the cursor's own field goes, the cursor becomes the gap where the field was, before the
  // item that followed it. FCaret itself keeps its value.
  if (FInField && Position == FCaret) {
    FInField = false;
    FBookmark.clear();
  } else if (Position < FCaret) {
    --FCaret;
  }
  FIndexed = false;
}

void TAddinDocument::WriteResult(const std::string& Key, const std::string& Text, bool IsRtf, bool FootNode) {
  if (FootNode) {
    // The key is the field's code, "#" and the footnote's number from 0.
    const size_t Hash = Key.rfind('#');
    const std::string Digits = Hash == std::string::npos ? std::string() : Key.substr(Hash + 1);
    // At most six digits keep the conversion with stoul below within range.
    const bool Numbered = !Digits.empty() && Digits.size() <= 6 &&
                          std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; });
    if (!Numbered)
      throw EAddinClient("the footnote item \"" + Key + "\" has no footnote number after its \"#\"");
    const size_t At = FindFieldAt(std::string_view(Key).substr(0, Hash));
    if (At == kNone) throw EAddinClient("the footnote item \"" + Key + "\" is for a field the document does not hold");
    std::vector<std::string>& Notes = FItems[At].Footnotes;
    // With two footnotes present, number 1 replaces the second, 2 appends a third and 3 raises.
    const size_t Number = std::stoul(Digits);
    // A field's footnotes are written in their order, so none is skipped.
    if (Number > Notes.size())
      throw EAddinClient("the footnote item \"" + Key + "\" comes before footnote " + std::to_string(Notes.size()));
    if (Number == Notes.size()) Notes.emplace_back();
    Notes[Number] = Text;
    return;
  }
  const size_t At = FindFieldAt(Key);
  if (At == kNone) throw EAddinClient("a result for the field \"" + Key + "\", which the document does not hold");
  TDocItem& Item = FItems[At];
  Item.Result = Text;
  Item.IsRtf = IsRtf;
  // Replaced together with the text; bookmarks of the former result would otherwise still be found
  // by Locate.
  Item.Bookmarks = IsRtf ? ReadRtf(Text).Bookmarks : std::vector<std::string>();
  // A bookmark names one place: the one this result starts moves here.
  if (!Item.Bookmarks.empty())
    for (TDocItem& Other : FItems) {
      // The item must skip itself, or it would lose the bookmarks it has just received.
      if (&Other == &Item) continue;
      std::erase_if(Other.Bookmarks, [&](const std::string& Name) { return Holds(Item.Bookmarks, Name); });
    }
  // The cursor stays where it was; a bookmark that went is no longer at it.
  if (!FBookmark.empty() && FCaret < FItems.size() && !Holds(FItems[FCaret].Bookmarks, FBookmark)) FBookmark.clear();
}

void TAddinDocument::Locate(const TJson& Move) {
  const std::string& Id = Move["id"].get_ref<const std::string&>();
  // The type is compared with "filed" in exactly this spelling; any other type makes the id a
  // bookmark name. A field that is not there raises, unlike a missing bookmark.
  if (Move["type"] == "filed") {
    const size_t At = FindFieldAt(Id);
    if (At == kNone) throw EAddinClient("Locate goes to the field \"" + Id + "\", which the document does not hold");
    FCaret = At;
    FInField = true;
    FCaretStory = FItems[At].Story;
    FBookmark.clear();
    return;
  }
  // Looked up first because PlaceCursorAtBookmark raises for an unknown name, while here a missing
  // bookmark only leads to a message, or to nothing when that message is empty. The cursor then
  // stays put.
  const bool Held =
      std::any_of(FItems.begin(), FItems.end(), [&](const TDocItem& Item) { return Holds(Item.Bookmarks, Id); });
  if (Held) {
    PlaceCursorAtBookmark(Id);
    return;
  }
  const std::string& NotFound = Move["nofoundmsg"].get_ref<const std::string&>();
  if (!NotFound.empty()) Show({NotFound, "Info"});
}

void TAddinDocument::RemoveFieldCodes() {
  for (size_t I = 0; I < FItems.size(); ++I) {
    TDocItem& Item = FItems[I];
    if (!Item.Code.starts_with(kAddinCodePrefix)) continue;
    // Only the code goes; the result, its footnotes and its bookmarks stay in the document as a
    // plain item.
    Item.Code.clear();
    // The item is no field any more, so the cursor becomes the gap before it. FBookmark may stay,
    // because the item keeps its bookmarks.
    if (FInField && I == FCaret) FInField = false;
  }
  // No position changed, but the codes are the keys of the index, so it would still find the
  // removed ones.
  FIndexed = false;
}

}  // namespace zv::addin
