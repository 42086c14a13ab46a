/*
 * Tests configuration folders under a PROJECTS folder in a temporary directory: creating one,
 * listing and searching existing ones, and opening one. Each test starts from a reset app state
 * with Projects_Dir and Conf_Dir both set to PROJECTS. The new, open and refused cases can then
 * check what App() holds afterwards.
 */
#include "shell/Comon.h"
#include "shell/Unewp_Store.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

class Configurations : public ::testing::Test {
  protected:
    void SetUp() override {
        shell::Reset_App_State();
        projects = tmp.Path() + "/PROJECTS";
        QDir().mkpath(projects);
        shell::App().Projects_Dir = projects;
        shell::App().Conf_Dir = projects;
    }
    TempDir tmp;
    QString projects;
};

TEST_F(Configurations, NewCreatesTheFolderWithBinAndMakesItActive) {
    // The new folder holds only bin; Conf_Name is the plain name, and File_Pargen is derived from
    // Conf_Dir, though no pargen.xml is written.
    EXPECT_EQ(shell::New_Configuration("Plant1"), 0);
    EXPECT_TRUE(QDir(projects + "/Plant1/bin").exists());
    EXPECT_EQ(shell::App().Conf_Name, "Plant1");
    EXPECT_EQ(shell::App().Conf_Dir, projects + "/Plant1");
    EXPECT_EQ(shell::App().File_Pargen, projects + "/Plant1/pargen.xml");
    EXPECT_EQ(QDir(projects + "/Plant1").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"bin"});
}

TEST_F(Configurations, NewKeepsLeadingBlanks) {
    // Leading blanks stay part of both the name and the folder.
    EXPECT_EQ(shell::New_Configuration("  Line"), 0);
    EXPECT_TRUE(QDir(projects + "/  Line").exists());
}

TEST_F(Configurations, NewRefusesExistingAndUnsafeNames) {
    QDir().mkpath(projects + "/Plant1");
    // 29 means the name is in use; 28 covers names that are empty, dot entries, or contain a path
    // separator or control character. Neither result changes the active configuration, and "../x"
    // creates nothing outside PROJECTS.
    EXPECT_EQ(shell::New_Configuration("Plant1"), 29);
    for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "tab\there", "nl\n"}) {
        EXPECT_EQ(shell::New_Configuration(bad), 28) << bad;
    }
    EXPECT_EQ(shell::App().Conf_Dir, projects);
    EXPECT_EQ(shell::App().Conf_Name, "");
    EXPECT_FALSE(QDir(tmp.Path() + "/x").exists());
}

TEST_F(Configurations, NewReportsAFolderThatCannotBeCreated) {
    shell::App().Projects_Dir = tmp.Path() + "/no_such_folder";
    // A Projects_Dir that does not exist also gives 28.
    EXPECT_EQ(shell::New_Configuration("Plant1"), 28);
    EXPECT_EQ(shell::App().Conf_Name, "");
}

TEST_F(Configurations, ListHoldsVisibleFoldersSortedByName) {
    // Hidden folders and plain files are left out, and sorting ignores case, so "Alpha" comes
    // before "beta".
    for (const char* d : {"beta", "Alpha", "gamma", ".hidden"})
        QDir().mkpath(projects + "/" + d);
    tmp.Write("PROJECTS/file.xml", "x");
    EXPECT_EQ(shell::Load_Existing_Configuration(projects),
              QStringList({"Alpha", "beta", "gamma"}));
}

TEST_F(Configurations, SearchIgnoresTheCaseOfPlainLetters) {
    const QStringList list{"Other", "plant1", "Plant1"};
    // The first match, index 1, is returned; case folding covers plain letters only, so Ä and ä do
    // not match.
    EXPECT_EQ(shell::Search_Open_Conf(list, "PLANT1"), 1);
    EXPECT_EQ(shell::Search_Open_Conf(list, "nothing"), -1);
    EXPECT_EQ(shell::Search_Open_Conf({QString::fromUtf8("Ä")}, QString::fromUtf8("ä")), -1);
}

TEST_F(Configurations, OpenSetsTheBackslashFormAndTheActiveFolderIsFoundAgain) {
    QDir().mkpath(projects + "/Plant1");
    EXPECT_EQ(shell::Active_Configuration_Folder(), "");
    // Opening sets Conf_Name with a leading backslash, while Active_Configuration_Folder gives the
    // plain name. An empty name and "../etc" are refused and keep the open configuration.
    EXPECT_TRUE(shell::Open_Configuration("Plant1"));
    EXPECT_EQ(shell::App().Conf_Name, "\\Plant1");
    EXPECT_EQ(shell::App().Conf_Dir, projects + "/Plant1");
    EXPECT_EQ(shell::App().File_Net_Profi, projects + "/Plant1/Net_Profi.xml");
    EXPECT_EQ(shell::Active_Configuration_Folder(), "Plant1");
    EXPECT_FALSE(shell::Open_Configuration(""));
    EXPECT_FALSE(shell::Open_Configuration("../etc"));
    EXPECT_EQ(shell::App().Conf_Name, "\\Plant1");
}

} // namespace
