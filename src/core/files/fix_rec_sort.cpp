#include "core/files/fix_rec_sort.h"

#include "core/containers/m3_array.h"
#include "core/files/file_utils.h"
#include "core/files/replacing_file.h"
#include "core/files/wide_file_stream.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace zv {

namespace {

struct TBufferSizes {
  int64_t Read, Write, Part;
};

int64_t WholeRecords(int64_t Bytes, int64_t RecLen) { return std::max(Bytes / RecLen, int64_t(1)) * RecLen; }

// Every buffer holds at least one record, so a record longer than the table's
// sizes still moves.
TBufferSizes BufferSizes(int64_t Size, int64_t RecLen) {
  int64_t Read;
  if (Size <= 40000000)
    Read = std::max<int64_t>(Size / 12, 325000);
  else if (Size <= 100000000)
    Read = std::max<int64_t>(Size / 17, 4000000);
  else if (Size <= 600000000)
    Read = std::max<int64_t>(Size / 25, 10000000);
  else
    Read = 20000000;
  const int64_t Write = WholeRecords(Read / 5, RecLen);
  Read = WholeRecords(Read, RecLen);
  const int64_t PCount = Size / Read + 1;
  return {Read, Write, WholeRecords(Read / PCount, RecLen)};
}

// The temporary file of the runs, made with mkstemp beside the output and
// removed when it goes.
class TTempFile : public TWideFileStream {
 public:
  TTempFile(int Handle, std::string Native) : TWideFileStream(Handle), FNative(std::move(Native)) {}
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile() { ::unlink(FNative.c_str()); }

  static std::unique_ptr<TTempFile> CreateBeside(const WString& FileName) {
    std::string Template;
    if (!TryNativePath(WideExtractFilePath(FileName) + u"SorTempXXXXXX", Template))
      throw EInOutError(u"Cannot create a temporary file beside \"" + FileName + u"\"", EINVAL);
    const int Handle = ::mkstemp(Template.data());
    if (Handle < 0) throw EInOutError(u"Cannot create a temporary file beside \"" + FileName + u"\"", errno);
    return std::make_unique<TTempFile>(Handle, std::move(Template));
  }

 private:
  std::string FNative;
};

// Buffered writer of whole records, to the runs' file or to the output.
template <class TStream>
class TmSorIO {
 public:
  TmSorIO(TStream& Stream, int64_t RecLen, int64_t BufferSize)
      : IOStream(Stream), fDataLen(RecLen), fBuffer(BufferSize) {}
  void WriteData(const uint8_t* NewData) {
    if (fBufferPos + fDataLen > static_cast<int64_t>(fBuffer.size())) FlushBuffer();
    std::memcpy(fBuffer.data() + fBufferPos, NewData, fDataLen);
    fBufferPos += fDataLen;
    fFilePos += fDataLen;
  }
  void FlushBuffer() {
    IOStream.WriteBuffer(fBuffer.data(), fBufferPos);
    fBufferPos = 0;
  }
  int64_t FilePos() const { return fFilePos; }

 private:
  TStream& IOStream;
  int64_t fDataLen;
  std::vector<uint8_t> fBuffer;
  int64_t fBufferPos = 0;
  int64_t fFilePos = 0;
};

// One sorted run in the temporary file, read a buffer at a time.
class TmMergePart {
 public:
  TmMergePart(TWideFileStream& Stream, int64_t Start, int64_t RecLen, int64_t Records, int32_t Number,
              int64_t BufferSize)
      : fPartStream(Stream), PartFilePos(Start), RecsToRead(Records), fDataLen(RecLen), fNumber(Number),
        fBuffer(BufferSize) {}

  // Moves to the next record of the run.
  void Next() {
    if (fBufferPos == fFilled) {
      const int64_t Bytes = std::min<int64_t>(fBuffer.size(), (RecsToRead - RecsReaded) * fDataLen);
      fPartStream.Seek(PartFilePos, soBeginning);
      fPartStream.ReadBuffer(fBuffer.data(), Bytes);
      PartFilePos += Bytes;
      fFilled = Bytes;
      fBufferPos = 0;
    }
    fData = fBuffer.data() + fBufferPos;
    fBufferPos += fDataLen;
    ++RecsReaded;
  }
  // The current record is the run's last.
  bool Eof() const { return RecsReaded == RecsToRead; }
  uint8_t* Data() const { return fData; }
  int32_t Number() const { return fNumber; }

 private:
  TWideFileStream& fPartStream;
  int64_t PartFilePos, RecsToRead, RecsReaded = 0, fDataLen;
  int32_t fNumber;
  std::vector<uint8_t> fBuffer;
  int64_t fFilled = 0, fBufferPos = 0;
  uint8_t* fData = nullptr;
};

using TParts = std::vector<TmMergePart*>;

// Equal records come from the earlier run.
int StableCompare(const TFixRecSort::TCompare& SorCompare, const TmMergePart& P1, const TmMergePart& P2) {
  if (&P1 == &P2) return 0;
  const int C = SorCompare(P1.Data(), P2.Data());
  if (C != 0) return C;
  return P1.Number() < P2.Number() ? -1 : 1;
}

// The leading run has advanced: a binary search finds its new place among the others.
void LooserSort(const TFixRecSort::TCompare& SorCompare, TParts& Parts) {
  size_t First = 1, Last = Parts.size() - 1;
  while (First <= Last) {
    const size_t I = (First + Last) / 2;
    if (StableCompare(SorCompare, *Parts[0], *Parts[I]) < 1)
      Last = I - 1;
    else
      First = I + 1;
  }
  std::rotate(Parts.begin(), Parts.begin() + 1, Parts.begin() + First);
}

void Merge(const TFixRecSort::TCompare& SorCompare, const std::vector<std::unique_ptr<TmMergePart>>& Runs,
           TReplacingFile& WriteStream, int64_t RecLen, int64_t WriteBuffSize) {
  TM3Array Order;
  for (const auto& Part : Runs) {
    Part->Next();
    Order.Add(Part.get());
  }
  Order.MergeSort([&](void* A, void* B) {
    return StableCompare(SorCompare, *static_cast<TmMergePart*>(A), *static_cast<TmMergePart*>(B));
  });
  TParts Parts;
  for (int32_t I = 0; I < Order.Count(); ++I) Parts.push_back(static_cast<TmMergePart*>(Order.Get(I)));

  TmSorIO Writer(WriteStream, RecLen, WriteBuffSize);
  while (!Parts.empty()) {
    Writer.WriteData(Parts[0]->Data());
    if (Parts[0]->Eof()) {
      Parts.erase(Parts.begin());
    } else {
      Parts[0]->Next();
      if (Parts.size() > 1) LooserSort(SorCompare, Parts);
    }
  }
  Writer.FlushBuffer();
}

// A single run is already the output.
void CopyRun(TWideFileStream& From, TReplacingFile& To, int64_t Size, int64_t BufferSize) {
  std::vector<uint8_t> Buffer(BufferSize);
  From.Seek(0, soBeginning);
  for (int64_t Left = Size; Left > 0;) {
    const int64_t Bytes = std::min<int64_t>(Left, Buffer.size());
    From.ReadBuffer(Buffer.data(), Bytes);
    To.WriteBuffer(Buffer.data(), Bytes);
    Left -= Bytes;
  }
}

}  // namespace

TFixRecSort::TFixRecSort(int32_t RecLen) : FRecordLen(RecLen) {
  if (RecLen < 1) throw EKV(u"Invalid record length " + IntToStr(RecLen));
}

// The output is written only once the input has been read whole, so sorting a
// file onto itself loses nothing, and it replaces the old output only when complete.
void TFixRecSort::Start(const WString& InFile, const WString& OutFile, const TCompare& Compare) {
  const int64_t RecLen = FRecordLen;
  TWideFileStream ReadStream(InFile, fmOpenRead);
  const int64_t Size = ReadStream.Size();
  if (Size % RecLen != 0) throw EKV(u"File can`t be divided through " + IntToStr(RecLen));
  const TBufferSizes Sizes = BufferSizes(Size, RecLen);

  const std::unique_ptr<TTempFile> MergeStream = TTempFile::CreateBeside(OutFile);
  std::vector<std::unique_ptr<TmMergePart>> Runs;
  {
    TmSorIO Writer(*MergeStream, RecLen, Sizes.Write);
    std::vector<uint8_t> Buffer(Sizes.Read);
    TM3Array SorList;
    for (int64_t Left = Size; Left > 0;) {
      const int64_t Bytes = std::min(Left, Sizes.Read);
      ReadStream.ReadBuffer(Buffer.data(), Bytes);
      Left -= Bytes;
      SorList.Clear();
      for (int64_t At = 0; At < Bytes; At += RecLen) SorList.Add(Buffer.data() + At);
      if (fStable)
        SorList.MergeSort(Compare);
      else
        SorList.QuickSort(Compare);
      const int64_t Start = Writer.FilePos();
      for (int32_t I = 0; I < SorList.Count(); ++I) Writer.WriteData(static_cast<uint8_t*>(SorList.Get(I)));
      const int32_t Number = static_cast<int32_t>(Runs.size()) + 1;
      Runs.push_back(std::make_unique<TmMergePart>(*MergeStream, Start, RecLen, SorList.Count(), Number, Sizes.Part));
    }
    Writer.FlushBuffer();
  }
  ReadStream.Close();

  TReplacingFile WriteStream(OutFile);
  if (Runs.size() < 2)
    CopyRun(*MergeStream, WriteStream, Size, Sizes.Write);
  else
    Merge(Compare, Runs, WriteStream, RecLen, Sizes.Write);
  WriteStream.Commit();
}

}  // namespace zv
