/*
 * Treats TFastStringStream as a growing byte buffer with a position, and checks that its size,
 * capacity, position and bytes agree after each kind of call. Reads stop at the end of the data,
 * while a write past the end extends it and fills the gap with zeros. Refused calls raise
 * EStreamError and leave the data as it was. The last test runs the stream beside
 * TWideStringBuffer to compare how both grow over a long text.
 */
#include "core/files/fast_string_stream.h"

#include "core/containers/wide_string_buffer.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(FastStringStream, NewAndFromStrings) {
  TFastStringStream Empty;
  EXPECT_EQ(Empty.GetSize(), 0);
  EXPECT_EQ(Empty.Position(), 0);
  EXPECT_EQ(Empty.Memory(), nullptr);
  EXPECT_EQ(Empty.GetDataAnsiString(), "");
  EXPECT_EQ(Empty.GetDataWideString(), u"");

  TFastStringStream Bytes(std::string_view("abc"));
  EXPECT_EQ(Bytes.GetSize(), 3);
  EXPECT_EQ(Bytes.Capacity(), 2051);
  EXPECT_EQ(Bytes.Position(), 0);
  EXPECT_EQ(Bytes.ReadAnsiString(10), "abc");

  TFastStringStream Wide(WStringView(u"h\u00E9"));
  // Wide text is stored as UTF-16LE bytes. The length 4 is given because the literal holds zero
  // bytes, where a plain string would end.
  EXPECT_EQ(Wide.GetDataAnsiString(), std::string("h\0\xE9\0", 4));
  EXPECT_EQ(Wide.GetDataWideString(), u"h\u00E9");
}

TEST(FastStringStream, GrowthAddsTheDeltaToTheNeededEnd) {
  TFastStringStream S;
  const std::string Ten(10, 'x'), More(2049, 'y');
  EXPECT_EQ(S.Write(Ten.data(), 10), 10);
  EXPECT_EQ(S.GetSize(), 10);
  // The first write ends at 10 and gets 10 + 2048. The second ends at 2059, one byte too far, so
  // the capacity becomes 2059 + 2048 = 4107.
  EXPECT_EQ(S.Capacity(), 2058);
  S.Write(More.data(), 2049);
  EXPECT_EQ(S.Capacity(), 4107);
  S.SetSizeDelta(0);
  S.SetSize(4200);
  EXPECT_EQ(S.Capacity(), 4200);
  EXPECT_THROW(S.SetSizeDelta(-1), EStreamError);
}

TEST(FastStringStream, WritesInsideDataChangeExactlyTheirBytes) {
  // The lengths lie on both sides of 4 and 8, so a copy made in whole words would show if it
  // touched the bytes next to the patch.
  for (const int N : {1, 3, 4, 5, 7, 8, 9}) {
    TFastStringStream S(std::string_view("abcdefghijklmnop"));
    S.SetPosition(2);
    const std::string Patch(N, '#');
    S.Write(Patch.data(), N);
    std::string Expected = "abcdefghijklmnop";
    Expected.replace(2, N, Patch);
    EXPECT_EQ(S.GetDataAnsiString(), Expected) << N;
    EXPECT_EQ(S.Position(), 2 + N);
  }
}

TEST(FastStringStream, GapsAreZeroFilled) {
  TFastStringStream S(std::string_view("abcdef"));
  // Shrinking leaves the old "cdef" outside the data. The later write at 5 must blank bytes 2 to
  // 4, or those letters would come back.
  S.SetSize(2);
  S.SetPosition(5);
  S.WriteAnsiString("Z");
  EXPECT_EQ(S.GetDataAnsiString(), std::string("ab\0\0\0Z", 6));
  S.SetSize(1);
  S.SetSize(4);
  EXPECT_EQ(S.GetDataAnsiString(), std::string("a\0\0\0", 4));
}

TEST(FastStringStream, ReadsAtAndPastTheEnd) {
  TFastStringStream S(std::string_view("abcde"));
  S.SetPosition(2);
  // Two units need 4 bytes but 3 are left, so one unit is read, low byte first: 63 64 becomes
  // 0x6463.
  EXPECT_EQ(S.ReadWideString(2), u"\u6463");  // "cd" as one unit; the odd "e" stays
  EXPECT_EQ(S.Position(), 4);
  EXPECT_EQ(S.ReadWideString(2), u"");
  S.SetPosition(100);
  char Buffer[4];
  EXPECT_EQ(S.Read(Buffer, 4), 0);
  // A read past the end moves nothing, but SetSize(0) pulls the position back to the new end.
  EXPECT_EQ(S.Position(), 100);
  EXPECT_EQ(S.ReadAnsiString(3), "");
  S.SetSize(0);
  EXPECT_EQ(S.Position(), 0);
}

TEST(FastStringStream, BadPositionsAndCountsAreRefused) {
  TFastStringStream S(std::string_view("abc"));
  char Buffer[4] = {};
  EXPECT_THROW(S.SetPosition(-1), EStreamError);
  EXPECT_THROW(S.Read(Buffer, -1), EStreamError);
  EXPECT_THROW(S.Write(Buffer, -1), EStreamError);
  EXPECT_THROW(S.SetSize(-5), EStreamError);
  EXPECT_THROW(S.SetCapacity(2), EStreamError);
  EXPECT_THROW(S.ReadAnsiString(-1), EStreamError);
  // The position itself is accepted; one more byte would end beyond the 32-bit range, so the write
  // is refused before it changes the data.
  S.SetPosition(INT32_MAX);
  EXPECT_THROW(S.Write(Buffer, 1), EStreamError);
  EXPECT_EQ(S.GetDataAnsiString(), "abc");
}

TEST(FastStringStream, MoveDataShiftsTheBytesBetween) {
  // To is where the block starts afterwards, counted in the result: {1, 5, 2} takes "bc" out and
  // puts it back at 5, giving "adefgbchij". Both the old and the new place must lie inside the
  // data, so with 10 bytes a block of 4 can go to 6 but not to 8.
  struct Case {
    int From, To, Bytes;
    std::string Expected;
  } Cases[] = {
      {6, 0, 4, "ghijabcdef"}, {9, 3, 1, "abcjdefghi"}, {0, 0, 3, "abcdefghij"},
      {5, 2, 0, "abcdefghij"}, {8, 8, 2, "abcdefghij"}, {3, 1, 2, "adebcfghij"},
      {1, 5, 2, "adefgbchij"}, {0, 6, 4, "efghijabcd"},
  };
  for (const auto& C : Cases) {
    TFastStringStream S(std::string_view("abcdefghij"));
    S.MoveData(C.From, C.To, C.Bytes);
    EXPECT_EQ(S.GetDataAnsiString(), C.Expected);
    // A block that is moved onto itself still leaves the position at the end; a count of 0 leaves
    // it alone.
    EXPECT_EQ(S.Position(), C.Bytes > 0 ? 10 : 0);
  }
  TFastStringStream S(std::string_view("abcdefghij"));
  EXPECT_THROW(S.MoveData(8, 0, 4), EStreamError);
  EXPECT_THROW(S.MoveData(0, 8, 4), EStreamError);
  EXPECT_THROW(S.MoveData(-1, 0, 2), EStreamError);
  EXPECT_EQ(S.GetDataAnsiString(), "abcdefghij");
}

TEST(FastStringStream, TypedWritersAppendAtThePosition) {
  TFastStringStream S;
  S.WriteAnsiString("{\\rtf1 ");
  S.WriteWideString(u"\u4E2D");
  S.WriteUnicodeString(u"A");
  // The literal is split because \x4E would otherwise take the A as another hex digit. The 11
  // bytes are 7 of ANSI text and two units of 2 bytes.
  EXPECT_EQ(S.GetDataAnsiString(), std::string("{\\rtf1 \x2D\x4E" "A\0", 11));
  S.SetPosition(7);
  EXPECT_EQ(S.ReadWideString(5), u"\u4E2DA");
}

TEST(FastStringStream, SeekFromEachOrigin) {
  TFastStringStream S(std::string_view("abcdef"));
  EXPECT_EQ(S.Seek(4, soBeginning), 4);
  EXPECT_EQ(S.Seek(-1, soCurrent), 3);
  EXPECT_EQ(S.Seek(0, soEnd), 6);
  EXPECT_EQ(S.Seek(10, soCurrent), 16);  // past the data is allowed
  EXPECT_THROW(S.Seek(-1, soBeginning), EStreamError);
  EXPECT_THROW(S.Seek(-7, soEnd), EStreamError);
  // The refused seeks leave the position of the last good one.
  EXPECT_EQ(S.Position(), 16);
}

class FastStringStreamFiles : public test::HomeTest {};

TEST_F(FastStringStreamFiles, LoadAndSaveThroughStreams) {
  const WString Name = Utf8ToW(Home.WriteFile("in.bin", std::string("x\0yz", 4)));
  TFastStringStream S(std::string_view("old"));
  {
    TWideFileStream In(Name, fmOpenRead);
    // Loading takes the source from its start, wherever it stood, and replaces the old content.
    In.Seek(2, soBeginning);
    S.LoadFromStream(In);
  }
  EXPECT_EQ(S.GetDataAnsiString(), std::string("x\0yz", 4));
  EXPECT_EQ(S.Capacity(), 4 + 2048);
  EXPECT_EQ(S.Position(), 0);

  S.SetPosition(3);
  const WString OutName = Utf8ToW(Home.Path()) + u"/out.bin";
  {
    TWideFileStream Out(OutName, fmCreate);
    Out.WriteBuffer("<", 1);
    // All four bytes are written, although S stands at 3, and they go after the "<" because the
    // target is used from its own position.
    S.SaveToStream(Out);
  }
  EXPECT_EQ(Home.ReadFile("out.bin"), std::string("<x\0yz", 5));
  EXPECT_EQ(S.Position(), 3);

  TFastStringStream Copy;
  S.SetPosition(1);
  Copy.LoadFromStream(S);
  EXPECT_EQ(Copy.GetDataAnsiString(), S.GetDataAnsiString());
}

// Long texts are built in small pieces (the RTF of a long bibliography): past
// 64 KiB each growth at least doubles, so the copies stay linear in the text.
TEST(AppendBuffers, LongTextsInSmallPiecesGrowGeometrically) {
  constexpr int32_t kUnits = 16 << 20;
  constexpr int32_t kSmall = 64 * 1024;
  const char16_t Piece[8] = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'\u00E9'};
  struct Growth {
    int64_t From = 0;
    // Called after each piece, it acts only when the capacity has changed, and demands doubling
    // only once the previous capacity was past 64 KiB; below that the fixed step applies.
    void Saw(int64_t Capacity) {
      if (Capacity == From) return;
      if (From > kSmall) {
        ASSERT_GE(Capacity, 2 * From);
      }
      From = Capacity;
    }
  } BufferGrowth, StreamGrowth;
  TWideStringBuffer Buffer;
  TFastStringStream Stream;
  for (int32_t Done = 0; Done < kUnits; Done += 8) {
    Buffer.Add(Piece, 8);
    Stream.Write(Piece, sizeof Piece);
    // The buffer counts units and the stream bytes, so the first is doubled. A failed ASSERT
    // leaves only Saw, and the wrapper makes it end the test too, instead of failing again on
    // later rounds.
    ASSERT_NO_FATAL_FAILURE(BufferGrowth.Saw(Buffer.Capacity() * int64_t{2}));
    ASSERT_NO_FATAL_FAILURE(StreamGrowth.Saw(Stream.Capacity()));
  }
  ASSERT_EQ(Buffer.Length(), kUnits);
  ASSERT_EQ(Stream.GetSize(), int64_t{kUnits} * 2);
  const WString Text = Buffer.AsString();
  // Nine units cover the last piece and the end of the one before, so a bad join would show.
  EXPECT_EQ(Text.substr(kUnits - 9), u"\u00E9abcdefg\u00E9");
  EXPECT_EQ(Stream.GetDataWideString(), Text);
}

}  // namespace
}  // namespace zv
