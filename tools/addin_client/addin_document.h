#pragma once
// The open document of the add-in peer, as the office suite's add-in sees it:
// fields and text in document order, document variables, bookmarks from pasted
// RTF, the cursor, and what the add-in opened and showed. It gives the snapshot
// a request carries and carries out the document actions of a reply.

#include "addin_client/peer_json.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv::addin {

// The stories of a document, named in the snapshot "ofsMainText", "ofsFootNote", "ofsTextFrame".
enum TDocStory : uint8_t { dsMainText, dsFootNote, dsTextFrame };

std::string_view StoryName(TDocStory Story);
// False when Name is no story's name.
bool StoryFromName(std::string_view Name, TDocStory& Story);

// One piece of the document: a field, or text that is no field (typed, or left
// by a field whose code was removed).
struct TDocItem {
  TDocStory Story = dsMainText;
  std::string Code;    // the field code without data; empty: text
  std::string Result;  // as last written; RTF when IsRtf
  bool IsRtf = false;
  std::vector<std::string> Footnotes;  // the texts of the field's footnotes by number, from 0
  std::vector<std::string> Bookmarks;  // started in Result

  bool IsField() const { return !Code.empty(); }
  // The result as the document shows it.
  std::string Text() const;
};

// From {"story", "code", "result", "isrtf", "footnotes"}, each optional (a
// text item in the main text by default). Raises EAddinClient for anything else.
TDocItem DocItemFromJson(const TJson& Jo);

struct TShownMessage {
  std::string Msg, MsgType;
};

class TAddinDocument {
 public:
  explicit TAddinDocument(std::string Name = "Document1");
  // From {"name", "items": [{"story", "code", "result", "isrtf", "footnotes"}],
  // "variables": {name: text}, "cursor": a cursor as PlaceCursor takes it},
  // every member optional; without a cursor it stands at the end of the main
  // text. Raises EAddinClient for anything else.
  static TAddinDocument FromJson(const TJson& Jo);

  // The user's edits. Insert puts Item at the cursor (after the field the
  // cursor is in) and the cursor after it.
  void Insert(TDocItem Item);
  // The cursor in the field of that 1-based number (the snapshot's "index").
  void PlaceCursorInField(size_t Number);
  // The cursor in the bibliography entry of that bookmark.
  void PlaceCursorAtBookmark(std::string_view Name);
  // The cursor before item Position (the number of items: at the end), outside any field.
  void PlaceCursorAt(size_t Position, TDocStory Story);
  void PlaceCursorAtEnd();
  // {"field": number}, {"bookmark": name}, {"position": number, "story": name} or "end".
  // The placements raise EAddinClient for a target the document does not hold.
  void PlaceCursor(const TJson& Spec);

  // The "data" of a request: "document", "fields" by story with 1-based
  // "index", "variables", "current" (the field at the cursor, or {}) and "currentinfo".
  TJson Snapshot() const;

  // Carries out the "Action" object of a reply whose form was checked: first
  // the deletions, then new fields, variables, written and pasted results,
  // the move of the cursor, the opened address, the copy flag and the removal
  // of the field codes, so that an action finds what an earlier kind made.
  // Raises EAddinClient for an action aimed at a field the document does not
  // hold; the actions before it stay applied.
  void Apply(const TJson& Action);
  void Show(TShownMessage Message);

  const std::vector<TDocItem>& Items() const { return FItems; }
  std::vector<const TDocItem*> Fields() const;
  // The first field with Code in document order; nullptr when there is none.
  const TDocItem* FindField(std::string_view Code) const;
  const std::map<std::string, std::string>& Variables() const { return FVariables; }
  // nullptr outside a field.
  const TDocItem* CurrentField() const;
  const std::string& CurrentBookmark() const { return FBookmark; }
  const std::vector<std::string>& OpenedUrls() const { return FUrls; }
  const std::vector<TShownMessage>& Messages() const { return FMessages; }
  std::optional<bool> CopyVariable() const { return FCopyVariable; }
  // Everything above as JSON: {"name", "items": [{"story", "code", "index"
  // (fields only), "result", "isrtf", "text", "footnotes", "bookmarks"}],
  // "variables", "cursor", "urls", "messages", "copyvariable" (when set)}.
  TJson Dump() const;

 private:
  // Position of the first field with Code; npos when there is none.
  size_t FindFieldAt(std::string_view Code) const;
  size_t EndOfMainText() const;
  // Keep the cursor on the same place of the text.
  void InsertAt(size_t Position, TDocItem Item);
  void EraseAt(size_t Position);
  void WriteResult(const std::string& Key, const std::string& Text, bool IsRtf, bool FootNode);
  void Locate(const TJson& Locate);
  void RemoveFieldCodes();

  std::string FName;
  std::vector<TDocItem> FItems;
  std::map<std::string, std::string> FVariables;
  // The cursor stands before item FCaret, or in it when FInField.
  size_t FCaret = 0;
  bool FInField = false;
  TDocStory FCaretStory = dsMainText;
  std::string FBookmark;  // the bookmark at the cursor
  std::vector<std::string> FUrls;
  std::vector<TShownMessage> FMessages;
  std::optional<bool> FCopyVariable;
  // Code to the position of its first field; rebuilt after the items changed.
  mutable std::unordered_map<std::string, size_t> FFirstByCode;
  mutable bool FIndexed = false;
};

}  // namespace zv::addin
