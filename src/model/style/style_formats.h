#pragma once
// The two formats of a style layer: references (in-text citations, footnote
// citations and the bibliography) and comment notes.

#include "core/persist/published.h"
#include "model/style/style_consts.h"
#include "model/style/style_layout.h"
#include "model/style/style_lists.h"
#include "model/style/style_settings.h"

namespace zv {

class TKVStyleLayer;

class TKVStyleFormat : public TPersistent {
 public:
  TKVStyleFormat(TKVStyleLayer* ALayer, TSCLayerFormatType AFormatType, TSCFormatPosition APosition)
      : Position(APosition), FLayer(ALayer), FStyleFormatType(AFormatType) {}
  TKVStyleFormat(const TKVStyleFormat&) = delete;
  TKVStyleFormat& operator=(const TKVStyleFormat&) = delete;
  const TClassInfo& ClassInfo() const override;
  // Bibliography, Enabled, Footnotes, Layout and Position; the layer and the
  // format type stay.
  virtual void Assign(const TKVStyleFormat& Source);

  TKVStyleLayer* Layer() const { return FLayer; }
  TSCLayerFormatType StyleFormatType() const { return FStyleFormatType; }
  bool GetGenBib() const { return Position == scfpEndnote; }
  bool GetGenFootnotes() const { return Position == scfpFootnote; }
  bool GetIsNumberingPerPage() const { return GetGenFootnotes() && Footnotes.NumberCounting == scfncPerPage; }

  TKVStyleBibliography Bibliography{this};
  bool Enabled = false;
  TKVStyleFootnotes Footnotes;
  TKVStyleLayout Layout;
  // Where the entries go; published by the subclasses.
  TSCFormatPosition Position;

 private:
  TKVStyleLayer* FLayer;
  TSCLayerFormatType FStyleFormatType;
};

class TKVStyleFormatReferences : public TKVStyleFormat {
 public:
  explicit TKVStyleFormatReferences(TKVStyleLayer* ALayer);
  const TClassInfo& ClassInfo() const override;
  // The citation from another references format, then the format part.
  void Assign(const TKVStyleFormat& Source) override;

  TKVStyleCitation Citation{this};
};

class TKVStyleFormatComments : public TKVStyleFormat {
 public:
  explicit TKVStyleFormatComments(TKVStyleLayer* ALayer) : TKVStyleFormat(ALayer, sclftComments, scfpFootnote) {}
  const TClassInfo& ClassInfo() const override;
};

}  // namespace zv
