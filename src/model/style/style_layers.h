#pragma once
// The language layers of a style: an ordered collection whose first layer is
// the default, each layer with its references and comments formats.

#include "core/persist/collection.h"
#include "model/style/style_formats.h"

#include <memory>

namespace zv {

class TKVStyleLayers;
class TStyleConfigFile;

class TKVStyleLayer : public TCollectionItem {
 public:
  // A layer made while its style is not being read gets the new-layer layouts.
  explicit TKVStyleLayer(TKVStyleLayers* ALayers);
  TKVStyleLayer(const TKVStyleLayer&) = delete;
  TKVStyleLayer& operator=(const TKVStyleLayer&) = delete;
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleLayer& Source);

  // Comments when the style's LayerFormatType is sclftComments, else References.
  TKVStyleFormat& GetCurrent();
  TKVStyleLayers& GetLayers() const { return *FLayers; }

  TKVStyleFormatComments Comments{this};
  // Compared without regard to case.
  WString LangID;
  TKVStyleFormatReferences References{this};

 private:
  TKVStyleLayers* FLayers;
};

class TKVStyleLayers : public TCollection {
 public:
  explicit TKVStyleLayers(TStyleConfigFile* AStyle) : FStyle(AStyle) {}
  TKVStyleLayers(const TKVStyleLayers&) = delete;
  TKVStyleLayers& operator=(const TKVStyleLayers&) = delete;
  const TClassInfo& ClassInfo() const override;
  // The target's layers are replaced by copies of the source's.
  void Assign(const TKVStyleLayers& Source);
  // Each layer holds a whole settings tree; no real style has a fraction of this.
  int32_t MaxReadCount() const override { return 1024; }

  // Null for free-standing layers.
  TStyleConfigFile* Style() const { return FStyle; }
  TKVStyleLayer& Add() { return static_cast<TKVStyleLayer&>(TCollection::Add()); }
  // Null outside the collection.
  TKVStyleLayer* GetItem(int Index) const;
  // The first layer; one named "Default" is added when there is none.
  TKVStyleLayer& GetDefaultLayer();
  // The first layer of that language (case ignored, blanks kept); the default
  // layer for a blank or unknown name.
  TKVStyleLayer& GetLayer(WStringView ALayerID);
  // A layer other than the one at ExceptIdx (-1: none) has that language.
  bool LayerExists(WStringView ALangID, int ExceptIdx) const;
  // A copy of the layer at ASrcIndex added under ALangID; false, adding
  // nothing, for an index out of range or a language already present.
  bool CloneLayer(int ASrcIndex, const WString& ALangID);
  // Moves the layer at AIndex (1 to Count-1) to the front.
  void SetDefaultLayer(int AIndex);

 protected:
  std::unique_ptr<TCollectionItem> CreateItem() override;

 private:
  TStyleConfigFile* FStyle;
};

}  // namespace zv
