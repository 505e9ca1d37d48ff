/*
 * Implements the template-author settings: author items whose texts are kept free of CR LF breaks,
 * their collection, and the settings object that publishes the collection. Texts pass through the
 * setters, which the property table names too, so a value set through a published property is
 * flattened like one set in code. The two name descriptions are composed from the stored parts on
 * request.
 */
#include "model/settings/template_info.h"

#include "core/files/paths.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

namespace zv {

namespace {

// Replaces the CR LF pair only: "a\r\nb" becomes "a b", two pairs in a row give two blanks, and a
// lone CR or LF stays as it is.
WString OneLine(const WString& V) { return ReplaceAll(V, u"\r\n", u" "); }

}  // namespace

void TKVTemplateAuthor::SetAddress(const WString& V) { FAddress = OneLine(V); }
void TKVTemplateAuthor::SetAffiliation(const WString& V) { FAffiliation = OneLine(V); }
void TKVTemplateAuthor::SetDegree(const WString& V) { FDegree = OneLine(V); }
void TKVTemplateAuthor::SetEMail(const WString& V) { FEMail = OneLine(V); }
void TKVTemplateAuthor::SetFax(const WString& V) { FFax = OneLine(V); }
void TKVTemplateAuthor::SetFirstName(const WString& V) { FFirstName = OneLine(V); }
void TKVTemplateAuthor::SetLastName(const WString& V) { FLastName = OneLine(V); }
void TKVTemplateAuthor::SetMidName(const WString& V) { FMidName = OneLine(V); }
void TKVTemplateAuthor::SetTeleNumber(const WString& V) { FTeleNumber = OneLine(V); }
void TKVTemplateAuthor::SetTitle(const WString& V) { FTitle = OneLine(V); }

WString TKVTemplateAuthor::GetNameDesc() const {
  // Trim removes the blank that an empty middle name leaves at the end. The comma is part of the
  // format and stays even when the names are empty.
  return Trim(Format(u"%s,%s %s", {FLastName, FFirstName, FMidName}));
}

WString TKVTemplateAuthor::GetNameDescWithTitle() const {
  // With an empty title the text would begin with a blank, which Trim takes off as well.
  return Trim(Format(u"%s %s,%s %s", {FTitle, FLastName, FFirstName, FMidName}));
}

const TClassInfo& TKVTemplateAuthor::ClassInfo() const {
  using T = TKVTemplateAuthor;
  // A new text property needs its setter named here as well; with the getter alone it would have
  // no way in that flattens line breaks.
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVTemplateAuthor")
                                     .String(u"Address", &T::Address, &T::SetAddress)
                                     .String(u"Affiliation", &T::Affiliation, &T::SetAffiliation)
                                     .String(u"Degree", &T::Degree, &T::SetDegree)
                                     .String(u"EMail", &T::EMail, &T::SetEMail)
                                     .String(u"Fax", &T::Fax, &T::SetFax)
                                     .String(u"FirstName", &T::FirstName, &T::SetFirstName)
                                     .String(u"LastName", &T::LastName, &T::SetLastName)
                                     .String(u"MidName", &T::MidName, &T::SetMidName)
                                     .String(u"TeleNumber", &T::TeleNumber, &T::SetTeleNumber)
                                     .String(u"Title", &T::Title, &T::SetTitle)
                                     .Build();
  return Info;
}

const TClassInfo& TKVTemplateAuthors::ClassInfo() const {
  // The collection publishes no properties of its own, hence the empty list.
  static const TClassInfo Info(u"TKVTemplateAuthors", {});
  return Info;
}

const TClassInfo& TKVConfigTemplateInfo::ClassInfo() const {
  using T = TKVConfigTemplateInfo;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVConfigTemplateInfo", TKVCustomConfig::ClassInfo())
                                     .Object(u"TemplateAuthors", &T::TemplateAuthors)
                                     .Build();
  return Info;
}

// The name is appended without a separator, so this relies on ConfigPath ending in one.
WString TKVConfigTemplateInfo::GetDefaultFileName() const { return ConfigPath() + u"WDTemplate.dat"; }

}  // namespace zv
