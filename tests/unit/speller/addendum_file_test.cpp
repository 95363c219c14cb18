// One addendum: its header, its words, its file name, re-reading and crash-safe saving.
#include "speller/addendum_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/io_error.h"
#include "platform/files.h"
#include "tests/unit/speller/addendum_test_fixture.h"

namespace qv {
namespace {

using test::kHeader;
using testing::ElementsAre;

class AddendumFileTest : public test::AddendumTest {};

TEST_F(AddendumFileTest, ANewAddendumHasTheHeaderAndIsWrittenWithItsFirstWord) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  EXPECT_TRUE(work->IsActive());
  EXPECT_FALSE(work->IsDirty());
  EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd));
  EXPECT_EQ(work->TimeStamp(), -1);
  EXPECT_FALSE(platform::FileExists(AddendumPath(u"Work")));

  work->Add(u"colour");
  EXPECT_TRUE(work->IsDirty());
  work->SaveToDisk();
  EXPECT_FALSE(work->IsDirty());
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n");
}

TEST_F(AddendumFileTest, AWordIsAddedOnceAndCaseCounts) {
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  work->Add(u"colour");
  work->SaveToDisk();
  work->Add(u"colour");
  EXPECT_FALSE(work->IsDirty());
  work->Add(u"Colour");
  EXPECT_TRUE(work->IsDirty());
  work->SaveToDisk();
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")),
            "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\nColour\r\n");
}

TEST_F(AddendumFileTest, NamesTakeTheirFileSafeFormAtCreation) {
  EXPECT_EQ(AddendumFileSafeName(u"a\"b*c/d:e<f>g?h\\i|j.k"), u"a_b_c_d_e_f_g_h_i_j.k");
  auto list = List();
  TOsAddendumFile* ab = list->AddAddendum(u"a/b");
  EXPECT_EQ(ab->Name(), u"a_b");
  EXPECT_EQ(ab->FileName(), platform::TextFromPath(AddendumPath(u"a_b")));
  // Another spelling of the same file name is the same addendum, never a second writer.
  EXPECT_EQ(list->AddAddendum(u"a:b"), ab);
  EXPECT_EQ(list->FindAddendum(u"A\\B"), ab);
  EXPECT_EQ(list->AddendumCount(), 1);
}

TEST_F(AddendumFileTest, RefreshRereadsTheFileOnlyWhenItChanged) {
  test::WriteBytes(AddendumPath(u"Work"), "\xEF\xBB\xBF# mine\r\ncolour\r\n");
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  EXPECT_THAT(work->Entries(), ElementsAre(u"# mine", u"colour"));
  EXPECT_EQ(work->TimeStamp(), platform::FileAge(AddendumPath(u"Work")));

  work->Add(u"honour");
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(u"# mine", u"colour", u"honour"));

  // Edited outside: written anew with another age.
  test::WriteBytes(AddendumPath(u"Work"), "flavour\nharbour");
  test::AgeFile(AddendumPath(u"Work"), 10);
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(u"flavour", u"harbour"));
  EXPECT_TRUE(work->IsDirty()) << "refreshing leaves the flag alone";

  test::WriteBytes(AddendumPath(u"Work"), "");
  test::AgeFile(AddendumPath(u"Work"), 20);
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd));
}

TEST_F(AddendumFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  const std::string words = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  test::WriteBytes(AddendumPath(u"Work"), words);
  platform::SetReadFaultInjector([](const std::filesystem::path&) { return true; });
  auto list = List();
  TOsAddendumFile* work = list->AddAddendum(u"Work");
  work->Add(u"honour");
  EXPECT_THROW(work->SaveToDisk(), EInOutError);
  EXPECT_TRUE(work->IsDirty());
  EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), words);

  platform::SetReadFaultInjector({});
  work->Refresh();
  EXPECT_THAT(work->Entries(), ElementsAre(kAddendumHeaderLine, kAddendumHeaderEnd, u"colour"));
}

TEST_F(AddendumFileTest, AFailedSaveKeepsTheOldFileWholeAndTheWordsDirty) {
  const std::string old = "\xEF\xBB\xBF" + std::string(kHeader) + "colour\r\n";
  for (const auto fault : {platform::WriteFault::MidWrite, platform::WriteFault::BeforeReplace}) {
    SCOPED_TRACE(static_cast<int>(fault));
    test::WriteBytes(AddendumPath(u"Work"), old);
    auto list = List();
    TOsAddendumFile* work = list->AddAddendum(u"Work");
    work->Add(u"honour");
    FailWritesOf(AddendumPath(u"Work"), fault);
    EXPECT_THROW(work->SaveToDisk(), EInOutError);
    EXPECT_TRUE(work->IsDirty());
    EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), old);
    EXPECT_THAT(folder_.FileNames(), ElementsAre(AddendumPath(u"Work").filename().u16string()))
        << "no temporary file is left behind";

    platform::SetWriteFaultInjector({});
    work->SaveToDisk();
    EXPECT_EQ(test::ReadBytes(AddendumPath(u"Work")), old + "honour\r\n");
  }
}

TEST_F(AddendumFileTest, WithoutFolderThereIsNoFileToReadOrWrite) {
  TOsAddendumFilesList list(std::u16string(test::kBaseName), u"");
  TOsAddendumFile* work = list.AddAddendum(u"Work");
  EXPECT_EQ(work->FileName(), u"");
  work->Add(u"colour");
  EXPECT_THROW(work->SaveToDisk(), EInOutError);
  EXPECT_TRUE(work->IsDirty());
}

}  // namespace
}  // namespace qv
