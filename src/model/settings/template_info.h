/*
 * Declares the author item, its collection and the settings object that holds the collection,
 * which together form one tree of published properties. The item keeps its texts private behind
 * setters, while the settings object exposes its collection directly.
 */
#pragma once
// The template-author settings ("WDTemplate.dat"). Declared with their items;
// nothing in the host creates them.

#include "core/persist/collection.h"
#include "model/settings/custom_config.h"

namespace zv {

class TKVTemplateAuthor : public TCollectionItem {
 public:
  const TClassInfo& ClassInfo() const override;
  // Every setter turns each CR LF into one blank.
  const WString& Address() const { return FAddress; }
  void SetAddress(const WString& V);
  const WString& Affiliation() const { return FAffiliation; }
  void SetAffiliation(const WString& V);
  const WString& Degree() const { return FDegree; }
  void SetDegree(const WString& V);
  const WString& EMail() const { return FEMail; }
  void SetEMail(const WString& V);
  const WString& Fax() const { return FFax; }
  void SetFax(const WString& V);
  const WString& FirstName() const { return FFirstName; }
  void SetFirstName(const WString& V);
  const WString& LastName() const { return FLastName; }
  void SetLastName(const WString& V);
  const WString& MidName() const { return FMidName; }
  void SetMidName(const WString& V);
  const WString& TeleNumber() const { return FTeleNumber; }
  void SetTeleNumber(const WString& V);
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& V);
  // "Last,First Mid" and "Title Last,First Mid", trimmed.
  WString GetNameDesc() const;
  WString GetNameDescWithTitle() const;

 private:
  // Written by the setters alone, so none of these texts contains a CR LF pair; code that assigns
  // a field directly has to keep that rule.
  WString FAddress, FAffiliation, FDegree, FEMail, FFax, FFirstName, FLastName, FMidName, FTeleNumber, FTitle;
};

class TKVTemplateAuthors : public TItemCollection<TKVTemplateAuthor> {
 public:
  const TClassInfo& ClassInfo() const override;
};

// Inherits loading and saving, and the root name "KVConfig", from the base class; it adds only its
// property table, its file name and the collection.
class TKVConfigTemplateInfo : public TKVCustomConfig {
 public:
  const TClassInfo& ClassInfo() const override;
  WString GetDefaultFileName() const override;
  // Published as an object property and held by value, so the authors live exactly as long as the
  // settings object.
  TKVTemplateAuthors TemplateAuthors;
};

}  // namespace zv
