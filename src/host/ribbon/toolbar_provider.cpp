/*
 * Answers the ribbon's questions about labels, hints and the style menu. Texts come from a small
 * table of groups or from the command tables, and pass through translation. The style items are
 * read from the user settings at each call, so they follow the saved list and not changes still
 * waiting in an adapter. The menu is put together as XML text, with every label cleaned by
 * StripeQuotes first.
 */
#include "host/ribbon/toolbar_provider.h"

#include "core/messages/translation.h"
#include "core/protocol/addin_consts.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "model/settings/addin_config.h"

#include <array>
#include <utility>

namespace zv {

namespace {

// The ribbon texts that are not commands.
constexpr std::array<std::pair<WStringView, WStringView>, 6> COtherCaptions = {{
    {u"ZV.Tab", u"KivrelWeb"},
    {u"ZV.OpenGroup", u"Open"},
    {u"ZV.CitationGroup", u"Cite"},
    {u"ZV.EditGroup", u"Edit"},
    {u"ZV.ToolsGroup", u"Tools"},
    {u"ZV.MiscGroup", u"Other"},
}};

constexpr WStringView kMenuNamespace = u"http://schemas.microsoft.com/office/2006/01/customui";
constexpr WStringView kMenuButton = u"<button id=\"%s\" label=\"%s\" onAction=\"ZV_OnButtonClicked\"/>";

WString Translated(WStringView S) { return S.empty() ? WString() : _(WString(S)); }

}  // namespace

WString TToolbarProvider::GetCaption(const WString& Id) const {
  // The groups are tried first because they have no command; any other id is mapped to a command
  // code that indexes the description table.
  for (const auto& [OtherId, Caption] : COtherCaptions)
    if (OtherId == Id) return Translated(Caption);
  return Translated(CKVAddinCommandDescs[AddinCommandIdToCommand(Id).Code]);
}

WString TToolbarProvider::GetHint(const WString& Id) const {
  return Translated(CKVAddinCommandDescsLong[AddinCommandIdToCommand(Id).Code]);
}

int TToolbarProvider::GetItemCount(const WString&) const { return ConfigAddinUser().RecentStyles.Count(); }

// The first item is the selected one, as the saved list starts with the latest style.
int TToolbarProvider::GetItemIndex(const WString&) const { return 0; }

WString TToolbarProvider::GetItemCaption(const WString&, int Index) const {
  const TWideStringList& Styles = ConfigAddinUser().RecentStyles;
  return Index >= 0 && Index < Styles.Count() ? Styles.Strings(Index) : WString();
}

WString TToolbarProvider::GetMenuContent(const WString&) const {
  const WString StyleMenuId = u"ZV." + WString(CAddinCommandIDs[nacStyleMenu]);
  const WString MoreId = u"ZV." + WString(CAddinCommandIDs[nacSelStyle]);
  WString Menu = u"<menu xmlns=\"" + WString(kMenuNamespace) + u"\">\n";
  const TWideStringList& Styles = ConfigAddinUser().RecentStyles;
  // The button id ends in the style's index, not its name: two styles give ids ending in ".0" and
  // ".1". An id therefore fits only the list order the menu was built from.
  for (int I = 0; I < Styles.Count(); ++I)
    Menu += Format(kMenuButton, {StyleMenuId + u"." + IntToStr(I), StripeQuotes(Styles.Strings(I))}) + u"\n";
  Menu += Format(u"<menuSeparator id=\"%s\"/>", {u"ZV.StyleSep"}) + u"\n";
  // The closing button's caption is a translation, so it is cleaned like a style name.
  Menu += Format(kMenuButton, {MoreId, StripeQuotes(GetCaption(MoreId))}) + u"\n";
  Menu += u"</menu>\n";
  return Menu;
}

WString TToolbarProvider::StripeQuotes(WStringView S) {
  WString Out;
  for (const char16_t C : S) {
    switch (C) {
      case u'"': Out += u'\''; break;
      case u'&': Out += u"&amp;&amp;"; break;
      case u'<': Out += u"&lt;"; break;
      case u'>': Out += u"&gt;"; break;
      default: Out += C < u' ' ? u' ' : C;
    }
  }
  return Out;
}

}  // namespace zv
