#pragma once
// IFormatSystemEnvironment: what a formatting system needs of the document
// that owns it: its editor document, style, progress display and the
// document-wide steps (enumeration, full formatting).

namespace zv {

class IKVOleEditorInfo;
class IProgress;
class TKVOleDocument;
class TStyleConfigFile;

class IFormatSystemEnvironment {
 public:
  // The document's fields were enumerated.
  virtual bool GetEnumerated() = 0;
  // Automatic formatting is on.
  virtual bool GetLiveFormat() = 0;
  virtual TKVOleDocument& GetOleDoc() = 0;
  virtual IKVOleEditorInfo& GetOleEditorInfo() = 0;
  // May be null.
  virtual IProgress* GetProgress() = 0;
  // Null while the document has no style.
  virtual TStyleConfigFile* GetStyle() = 0;
  // Marks a citation insertion in progress.
  virtual void SetCitationUpdating(bool Value) = 0;
  // A citation field without readable data was met.
  virtual void BrokenCitationDetected() = 0;
  // Re-reads the document's fields.
  virtual void Enumerate(bool Force) = 0;
  virtual void FullFormatDocument() = 0;

 protected:
  ~IFormatSystemEnvironment() = default;
};

}  // namespace zv
