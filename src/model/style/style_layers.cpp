/*
 * Keeps a style's layers in order and finds them by language, with the layer at index 0 standing
 * in when no name matches. A layer reaches its style through FLayers, which tells it whether a
 * file is being read and which format is current. GetDefaultLayer adds a layer to an empty
 * collection, so GetLayer, which calls it first, can do so as well.
 */
#include "model/style/style_layers.h"

#include "core/persist/copy_published.h"
#include "core/runtime/text.h"
#include "model/style/style_config_file.h"

namespace zv {

TKVStyleLayer::TKVStyleLayer(TKVStyleLayers* ALayers) : FLayers(ALayers) {
  const TStyleConfigFile* Style = FLayers->Style();
  // During loading the layouts keep their member defaults, such as PlainName true, for the reader
  // to fill. Free-standing layers have no style and do get the new-layer values.
  if (Style != nullptr && Style->IsLoading()) return;
  InitFormatLayout(Comments.Layout);
  InitFormatLayout(References.Layout);
}

const TClassInfo& TKVStyleLayer::ClassInfo() const {
  using T = TKVStyleLayer;
  static const TClassInfo Info = TPropsBuilder<T>(u"TKVStyleLayer")
                                     .Object(u"Comments", &T::Comments)
                                     .String(u"LangID", &T::LangID)
                                     .Object(u"References", &T::References)
                                     .Build();
  return Info;
}

void TKVStyleLayer::Assign(const TKVStyleLayer& Source) {
  CopyPublished(TKVStyleLayer::ClassInfo(), *this, Source);
}

TKVStyleFormat& TKVStyleLayer::GetCurrent() {
  const TStyleConfigFile* Style = FLayers->Style();
  if (Style != nullptr && Style->LayerFormatType == sclftComments) return Comments;
  return References;
}

const TClassInfo& TKVStyleLayers::ClassInfo() const {
  static const TClassInfo Info(u"TKVStyleLayers", {});
  return Info;
}

void TKVStyleLayers::Assign(const TKVStyleLayers& Source) {
  // Clear would otherwise empty the source before it is copied.
  if (&Source == this) return;
  Clear();
  for (int I = 0; I < Source.Count(); ++I) Add().Assign(*Source.GetItem(I));
}

TKVStyleLayer* TKVStyleLayers::GetItem(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return &static_cast<TKVStyleLayer&>(Items(Index));
}

TKVStyleLayer& TKVStyleLayers::GetDefaultLayer() {
  if (Count() > 0) return *GetItem(0);
  TKVStyleLayer& Layer = Add();
  Layer.LangID = u"Default";
  return Layer;
}

TKVStyleLayer& TKVStyleLayers::GetLayer(WStringView ALayerID) {
  TKVStyleLayer& Default = GetDefaultLayer();
  // Trim serves this test alone: " en" is not blank, yet it does not match a layer named "en".
  if (Trim(ALayerID).empty()) return Default;
  for (int I = 0; I < Count(); ++I)
    if (WideSameText(GetItem(I)->LangID, ALayerID)) return *GetItem(I);
  return Default;
}

bool TKVStyleLayers::LayerExists(WStringView ALangID, int ExceptIdx) const {
  for (int I = 0; I < Count(); ++I)
    if (I != ExceptIdx && WideSameText(GetItem(I)->LangID, ALangID)) return true;
  return false;
}

bool TKVStyleLayers::CloneLayer(int ASrcIndex, const WString& ALangID) {
  if (GetItem(ASrcIndex) == nullptr || LayerExists(ALangID, -1)) return false;
  TKVStyleLayer& Layer = Add();
  Layer.Assign(*GetItem(ASrcIndex));
  // Assign copies LangID too, so the new name has to be set after it.
  Layer.LangID = ALangID;
  return true;
}

void TKVStyleLayers::SetDefaultLayer(int AIndex) {
  // Index 0 is the default already, and an index out of range does nothing.
  if (AIndex >= 1 && AIndex < Count()) Move(AIndex, 0);
}

std::unique_ptr<TCollectionItem> TKVStyleLayers::CreateItem() { return std::make_unique<TKVStyleLayer>(this); }

}  // namespace zv
