#pragma once
// The ribbon's texts as the add-in asks for them: the label and supertip of
// each control, and the style menu with one button per recent style.

#include "core/runtime/wstring.h"

namespace zv {

class TToolbarProvider {
 public:
  // The caption of a group or command, translated; empty for an unknown id.
  WString GetCaption(const WString& Id) const;
  // The supertip of a command, translated; empty for the groups and unknown ids.
  WString GetHint(const WString& Id) const;
  // The recent styles of the user settings; Id is not used.
  int GetItemCount(const WString& Id) const;
  int GetItemIndex(const WString& Id) const;
  // Empty for an index out of range.
  WString GetItemCaption(const WString& Id, int Index) const;
  // The menu XML, each line ended by LF.
  WString GetMenuContent(const WString& Id) const;

  // A text for a menu label: double quotes become single quotes, "&" becomes
  // "&amp;&amp;" (one "&" on the ribbon), "<" and ">" are escaped and control
  // characters become blanks, so no style name can break the menu.
  static WString StripeQuotes(WStringView S);
};

}  // namespace zv
