/*
 * Runs KeyValueStore against real files in a temporary folder. Opening a store loads its file, or
 * moves an unusable one aside and starts empty; SetInt changes memory only, and Save writes a
 * temporary and renames it over the file. The tests differ in what lies at or beside the path, and
 * judge the outcome through a second store, the raw bytes and the captured log. Parameterised
 * suites repeat the same steps for damaged contents, for paths that are not plain files and for
 * leftovers of earlier sessions.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/SafeFile.hpp"
#include "support/FileSizeCap.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;
using barrage::testing::FileSizeCap;
using engine::storage::EncodeKeyValues;
using engine::storage::KeyValueStore;
using engine::storage::ValuesChecksum;

namespace {

// Binary mode keeps the bytes as they are, NULs included, so set-aside copies can be compared
// exactly. A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the text has reached the file before the caller opens a store on
// it.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A store file whose checksum matches the given values, so only the values can be at fault.
std::string FileWithValues(const nlohmann::json& values, int format = 1) {
    // The checksum covers the values alone, so a file built with format 2 can only fail on its
    // format number.
    const nlohmann::json document = {{"format", format}, {"values", values}, {"checksum", ValuesChecksum(values)}};
    return document.dump(2);
}

// A fresh folder per test, a quiet console and a capture of the log.
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        scratch = std::make_unique<barrage::testing::TempFolder>("kvstore");
        folder = scratch->Path();
        file = folder / "progress.json";
    }

    void TearDown() override {
        // The error_code overload keeps a failure here from throwing out of the teardown.
        std::error_code ec;
        // Tests take permissions away; the folder can only be removed with them back.
        fs::permissions(folder, fs::perms::owner_all, ec);
        scratch.reset();
        // The console switch is shared by the whole process, so it has to be put back for the
        // tests that follow.
        engine::Log::SetConsoleEnabled(true);
    }

    // Filters a fresh copy out of the capture on each call, so a result taken before a later save
    // does not grow with it.
    std::vector<engine::LogLine> Errors() const {
        std::vector<engine::LogLine> errors;
        for (const auto& line : capture.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line);
        return errors;
    }

    /// Temporaries of saves beside the file; a finished or failed save leaves none.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> names;
        // Looks at the folder itself and not below it, which is where the temporaries of a save to
        // progress.json would lie.
        for (const auto& entry : fs::directory_iterator(folder))
            if (engine::storage::IsTemporaryOf(file, entry.path())) names.push_back(entry.path().filename());
        return names;
    }

    std::unique_ptr<barrage::testing::TempFolder> scratch;
    fs::path folder;
    fs::path file;
    // A member, so it exists before SetUp runs and outlasts TearDown.
    engine::LogCapture capture;
};

TEST_F(KeyValueStoreTest, SavedValuesAreReadBack) {
    {
        // The inner scope ends this store before the next one opens, so what is read back can only
        // come from the file.
        KeyValueStore store(file);
        store.SetInt("LevelIndexToLoad", 4);
        store.SetInt("LastStartedLevel", -1);
        store.SetInt("Smallest", std::numeric_limits<std::int32_t>::min());
        store.SetInt("Largest", std::numeric_limits<std::int32_t>::max());
        // Sets a key a second time: the later 5 must win over the 4 above.
        store.SetInt("LevelIndexToLoad", 5);
        ASSERT_TRUE(store.Save());
    }
    const KeyValueStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("LevelIndexToLoad"), 5);
    // The fallback differs from the stored -1, so a lost key would show up as 99.
    EXPECT_EQ(reloaded.GetInt("LastStartedLevel", 99), -1);
    EXPECT_EQ(reloaded.GetInt("Smallest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reloaded.GetInt("Largest"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(reloaded.HasKey("Largest"));
    EXPECT_FALSE(reloaded.HasKey("TotalLevelsPlayed"));
    EXPECT_EQ(reloaded.GetInt("TotalLevelsPlayed", 1), 1);
    // No line of any level is expected here, not just no errors.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreNotWritten) {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // Neither opening the store nor setting a value creates the file; that is left to Save.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreAndSaveCreatesTheFolder) {
    // Three folder levels are missing, so Save has to create the whole chain and not just the last
    // one.
    const fs::path nested = folder / "not" / "yet" / "there" / "progress.json";
    KeyValueStore store(nested);
    EXPECT_FALSE(store.HasKey("LevelIndexToLoad"));
    EXPECT_EQ(store.GetInt("LevelIndexToLoad"), 0);
    EXPECT_TRUE(capture.Lines().empty());
    store.SetInt("LevelIndexToLoad", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(nested).GetInt("LevelIndexToLoad"), 2);
}

// A save interrupted before its rename leaves <file>.tmp beside the intact file.
TEST_F(KeyValueStoreTest, LeftoverTemporaryFromACrashIsIgnored) {
    WriteText(file, EncodeKeyValues({{"LevelIndexToLoad", 3}}));
    fs::path temporary = file;
    temporary += ".tmp";
    // Cut off in the middle of an object and holding 9 instead of 3, so reading it by mistake
    // would give either a logged error or the wrong value.
    WriteText(temporary, "{\"format\": 1, \"values\": {\"LevelIndexToLoad\": 9");

    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("LevelIndexToLoad"), 3);
    EXPECT_TRUE(capture.Lines().empty());
    store.SetInt("LevelIndexToLoad", 4);
    ASSERT_TRUE(store.Save());
    // A successful save also clears away the old leftover.
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(KeyValueStore(file).GetInt("LevelIndexToLoad"), 4);
}

TEST_F(KeyValueStoreTest, KeyThatIsNotUtf8IsRefused) {
    KeyValueStore store(file);
    // The byte 0xff never occurs in valid UTF-8, and JSON text has to be UTF-8. Refusing the key
    // at SetInt keeps it out of the values, so the Save below still succeeds instead of failing on
    // a key set long before.
    EXPECT_THROW(store.SetInt("bad \xff key", 1), engine::ArgumentError);
    EXPECT_FALSE(store.HasKey("bad \xff key"));
    EXPECT_TRUE(store.Save());
}

// One damaged file. The name becomes the test's suffix, and the reason is a piece of text that the
// logged error must contain.
struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because one case holds a NUL byte with more text behind
    // it.
    std::string contents;
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// contents, which run to over 120000 characters in the nesting case.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<CorruptCase> CorruptCases() {
    const std::string valid = EncodeKeyValues({{"LevelIndexToLoad", 3}, {"TotalLevelsPlayed", 4}});
    std::string badChecksum = valid;
    // The searched text is 13 characters long, so this is the index of the checksum's first digit.
    const auto digit = badChecksum.find("\"checksum\": \"") + 13;
    // Picks a digit that is sure to differ: a 0 becomes 1, and anything else becomes 0.
    badChecksum[digit] = badChecksum[digit] == '0' ? '1' : '0';
    std::string editedValue = valid;
    // Replaces the 22 characters of the entry, turning 4 into 40 while the checksum stays that of
    // the old values.
    editedValue.replace(editedValue.find("\"TotalLevelsPlayed\": 4"), 22, "\"TotalLevelsPlayed\": 40");
    // Cases about the values carry a matching checksum, so that the value itself is what gets
    // reported. 2147483648 and -2147483649 lie one step outside the int32 range at either end, and
    // 18446744073709551615 is the largest uint64, which would become -1 if simply narrowed. The
    // nesting case has a wrong checksum on purpose: the depth must be reported before any checksum
    // is computed. KeyGivenTwice cuts off the closing brace to append a second format entry.
    return {
        {"Garbage", "\x01\x02 not a store \xfe", "not JSON"},
        {"Empty", "", "the file is empty"},
        {"TruncatedJson", valid.substr(0, valid.size() / 2), "not JSON"},
        {"TopLevelArray", "[1, 2, 3]", "the top level is not a JSON object"},
        {"NoFormat", R"({"values": {}, "checksum": ")" + ValuesChecksum(nlohmann::json::object()) + "\"}",
         "no \"format\" entry"},
        {"WrongFormatNumber", FileWithValues({{"LevelIndexToLoad", 3}}, 2), "unsupported format 2"},
        {"NoValues", R"({"format": 1, "checksum": "0"})", "no \"values\" object"},
        {"NoChecksum", R"({"format": 1, "values": {}})", "no \"checksum\" text"},
        {"BadChecksum", badChecksum, "checksum mismatch"},
        {"ValueEditedWithoutChecksum", editedValue, "checksum mismatch"},
        {"FractionalValue", FileWithValues({{"LevelIndexToLoad", 1.5}}),
         "value of \"LevelIndexToLoad\" is not an integer"},
        {"TextValue", FileWithValues({{"LevelIndexToLoad", "3"}}), "value of \"LevelIndexToLoad\" is not an integer"},
        {"ValueAboveInt32", FileWithValues({{"TotalLevelsPlayed", 2147483648LL}}),
         "value of \"TotalLevelsPlayed\" is outside the 32-bit range"},
        {"ValueBelowInt32", FileWithValues({{"TotalLevelsPlayed", -2147483649LL}}),
         "value of \"TotalLevelsPlayed\" is outside the 32-bit range"},
        {"HugeUnsignedValue", FileWithValues({{"TotalLevelsPlayed", 18446744073709551615ULL}}),
         "value of \"TotalLevelsPlayed\" is outside the 32-bit range"},
        // Deep enough to overflow the stack of a recursive walk (the checksum's dump).
        {"NestedSixtyThousandDeep",
         R"({"format": 1, "checksum": "0", "values": {"a": )" + std::string(60000, '[') + std::string(60000, ']') +
             "}}",
         "nested deeper than 256 levels"},
        {"KeyGivenTwice", valid.substr(0, valid.rfind('}')) + R"(, "format": 1})", "the key 'format' appears twice"},
        {"BytesAfterANul", valid + std::string(1, '\0') + "garbage", "a NUL byte"},
    };
}

class CorruptStoreFile : public KeyValueStoreTest, public testing::WithParamInterface<CorruptCase> {};

// The constructor does all the work under test: it reads the file, rejects it, renames it and logs
// one line. Callers see only an empty store, so the fallbacks they pass to GetInt apply.
TEST_P(CorruptStoreFile, IsSetAsideLoggedAndReplacedByDefaults) {
    WriteText(file, GetParam().contents);
    fs::path aside = file;
    aside += ".corrupt-1";

    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("LevelIndexToLoad"));
    EXPECT_FALSE(store.HasKey("TotalLevelsPlayed"));
    EXPECT_EQ(store.GetInt("TotalLevelsPlayed", 1), 1);

    // The original name must already be free before any save takes place.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(fs::exists(aside));
    // The copy must match byte for byte, so that nothing of the player's data is lost by setting
    // it aside.
    EXPECT_EQ(ReadText(aside), GetParam().contents);

    const auto errors = Errors();
    // An assertion that stops the test, since errors[0] is read below.
    ASSERT_EQ(errors.size(), 1u);
    // Together with the check above this means that the single error is the only line logged at
    // any level.
    EXPECT_EQ(capture.Lines().size(), 1u);
    const std::string& line = errors[0].text;
    EXPECT_NE(line.find(file.string() + " is unusable ("), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_NE(line.find("moved to " + aside.string()), std::string::npos) << line;

    // The next save writes a fresh file and leaves the set-aside copy alone.
    store.SetInt("LevelIndexToLoad", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("LevelIndexToLoad"), 1);
    EXPECT_EQ(ReadText(aside), GetParam().contents);
}

// The names end up in the test names, so they must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreFile, testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a plain file of a sane size is set aside unread: a read must neither wait for a writer
// (a FIFO) nor go on until memory runs out (a device).
struct NotAFileCase {
    const char* name;
    // Creates the unsuitable thing at the store's own path before the store is opened.
    std::function<void(const fs::path&)> make;
    std::string reason;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class NotAStoreFile : public KeyValueStoreTest, public testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAStoreFile, IsSetAsideUnreadAndReplacedByDefaults) {
    GetParam().make(file);
    KeyValueStore store(file);
    // The overlong file starts with a valid document that holds this key, so a missing key shows
    // that it was not loaded.
    EXPECT_FALSE(store.HasKey("LevelIndexToLoad"));
    fs::path aside = file;
    aside += ".corrupt-1";
    // symlink_status looks at the link itself, so this shows that the link was moved and does not
    // depend on its target.
    EXPECT_NE(fs::symlink_status(aside).type(), fs::file_type::not_found);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find(GetParam().reason), std::string::npos) << Errors()[0].text;
    store.SetInt("LevelIndexToLoad", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("LevelIndexToLoad"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAStoreFile,
    testing::Values(NotAFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                                 "is not a regular file"},
                    NotAFileCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                                 "is not a regular file"},
                    NotAFileCase{"LongerThanTheBound",
                                 [](const fs::path& f) {
                                     // JSON allows trailing spaces, so only the length is at fault
                                     // here: the padding alone fills MaxFileBytes, and the
                                     // document in front pushes the file past it.
                                     WriteText(f, EncodeKeyValues({{"LevelIndexToLoad", 3}}) +
                                                      std::string(KeyValueStore::MaxFileBytes, ' '));
                                 },
                                 "is larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leftovers beside the file from earlier sessions must not block a save nor be written through.
struct LeftoverCase {
    const char* name;
    const char* leftover;  // name beside progress.json
    // Receives the path at which to create the leftover, and an existing file for the cases that
    // plant a link to it.
    std::function<void(const fs::path& leftover, const fs::path& outside)> make;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) {
    *out << c.name;
}

class LeftoverBesideTheStore : public KeyValueStoreTest, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverBesideTheStore, NeitherBlocksASaveNorIsWrittenThrough) {
    const fs::path outside = folder / "someone-elses-file";
    WriteText(outside, "not the store's");
    GetParam().make(folder / GetParam().leftover, outside);
    // Two rounds, because the first save meets the planted leftover and the second meets whatever
    // the first one left behind.
    for (int value : {1, 2}) {
        KeyValueStore store(file);
        store.SetInt("LevelIndexToLoad", value);
        ASSERT_TRUE(store.Save()) << "save " << value;
        EXPECT_EQ(KeyValueStore(file).GetInt("LevelIndexToLoad"), value);
    }
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // error to index.
    EXPECT_TRUE(Errors().empty()) << Errors()[0].text;
    // Opening a planted link for writing would have changed this file instead of the store's own.
    EXPECT_EQ(ReadText(outside), "not the store's");
    // Renaming a linked temporary into place would leave a link here, which symlink_status would
    // reveal.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

// The leftover folder has a subfolder inside, so it cannot be removed as if it were a single empty
// entry.
INSTANTIATE_TEST_SUITE_P(
    Files, LeftoverBesideTheStore,
    testing::Values(LeftoverCase{"TemporaryIsAFolder", "progress.json.tmp",
                                 [](const fs::path& l, const fs::path&) { fs::create_directories(l / "inside"); }},
                    LeftoverCase{"TemporaryIsReadOnly", "progress.json.tmp",
                                 [](const fs::path& l, const fs::path&) {
                                     // A normal user cannot open a read-only file for writing, but
                                     // may still delete or replace it, since that needs write
                                     // access to the folder only.
                                     WriteText(l, "half a save");
                                     ASSERT_EQ(::chmod(l.c_str(), 0444), 0);
                                 }},
                    LeftoverCase{"TemporaryLinksToAnotherFile", "progress.json.tmp",
                                 [](const fs::path& l, const fs::path& outside) { fs::create_symlink(outside, l); }},
                    LeftoverCase{"LockLinksToAnotherFile", "progress.json.lock",
                                 [](const fs::path& l, const fs::path& outside) { fs::create_symlink(outside, l); }},
                    LeftoverCase{"LockIsAFolder", "progress.json.lock",
                                 [](const fs::path& l, const fs::path&) { fs::create_directories(l); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, ALinkedStoreFileIsSavedThroughTheLinkWhichStays) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path target = elsewhere / "progress.json";
    WriteText(target, EncodeKeyValues({{"LevelIndexToLoad", 3}}));
    fs::create_symlink(target, file);

    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("LevelIndexToLoad"), 3);
    store.SetInt("LevelIndexToLoad", 4);
    ASSERT_TRUE(store.Save());
    // A rename acts on the link itself, not on its target. Saving straight onto the given path
    // would turn the link into a plain file and leave the target at 3, so the save has to go to
    // the resolved path.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(KeyValueStore(target).GetInt("LevelIndexToLoad"), 4);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, SetAsideTakesTheFirstFreeNumber) {
    fs::path first = file;
    first += ".corrupt-1";
    fs::path second = file;
    second += ".corrupt-2";
    fs::path third = file;
    third += ".corrupt-3";
    WriteText(first, "older one");
    WriteText(second, "old one");
    // Numbers 1 and 2 are taken, so this one must become number 3; reusing a number would
    // overwrite an older copy.
    WriteText(file, "new garbage");

    KeyValueStore store(file);
    EXPECT_EQ(ReadText(first), "older one");
    EXPECT_EQ(ReadText(second), "old one");
    EXPECT_EQ(ReadText(third), "new garbage");
    EXPECT_TRUE(capture.Contains("moved to " + third.string()));
}

TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideNotLost) {
    // A folder at the store's path exists but cannot be read as a file. Setting it aside is a
    // rename, so its contents move along with it.
    fs::create_directory(file);
    WriteText(file / "inside", "kept");
    fs::path aside = file;
    aside += ".corrupt-1";

    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("LevelIndexToLoad"), 0);
    EXPECT_EQ(ReadText(aside / "inside"), "kept");
    EXPECT_EQ(Errors().size(), 1u);
}

// Drops write access to the folder for the length of a scope. Root ignores permission bits, so under
// root the effective user is switched to an unprivileged one instead.
class FolderWriteBlock {
public:
    // Whether the process is root is recorded before anything changes: after seteuid the effective
    // user is no longer 0, and the destructor could not tell which of the two measures to undo.
    explicit FolderWriteBlock(const fs::path& folder) : _folder(folder), _asRoot(::geteuid() == 0) {
        if (_asRoot)
            _blocked = ::seteuid(NobodyUid) == 0;
        else
            _blocked = ::chmod(_folder.c_str(), 0555) == 0;
    }
    ~FolderWriteBlock() {
        // Undoes only what succeeded. Going back to user 0 is possible because seteuid leaves the
        // real user ID alone.
        if (!_blocked) return;
        if (_asRoot)
            (void)::seteuid(0);
        else
            (void)::chmod(_folder.c_str(), 0755);
    }
    // Tests must check this first, since without the block a save would simply succeed.
    bool Blocked() const { return _blocked; }

private:
    static constexpr uid_t NobodyUid = 65534;
    fs::path _folder;
    bool _asRoot;
    bool _blocked = false;
};

TEST_F(KeyValueStoreTest, SaveIntoAnUnwritableFolderFailsAndKeepsTheOldFile) {
    const std::string old = EncodeKeyValues({{"LevelIndexToLoad", 3}});
    WriteText(file, old);
    // Under root the store runs as another user inside the block, who must still be able to enter
    // the folder and read the file. 0755 is also the mode that FolderWriteBlock puts back.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);

    // Starts as true so that the check below can only pass on a real failure reported by Save.
    bool saved = true;
    {
        // The scope ends before the folder is examined, so the checks run with the normal user and
        // permissions again.
        FolderWriteBlock block(folder);
        ASSERT_TRUE(block.Blocked());
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("LevelIndexToLoad"), 3);
        store.SetInt("LevelIndexToLoad", 4);
        saved = store.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(file), old);
    EXPECT_TRUE(Temporaries().empty());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("cannot save " + file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("Permission denied"), std::string::npos) << errors[0].text;
}

TEST_F(KeyValueStoreTest, SaveThatRunsOutOfSpaceKeepsTheOldFileAndNoTemporary) {
    const std::string old = EncodeKeyValues({{"LevelIndexToLoad", 3}});
    WriteText(file, old);
    // Opened and changed before the cap applies, so the save alone meets the limit.
    KeyValueStore store(file);
    store.SetInt("TotalLevelsPlayed", 12);
    bool saved = true;
    {
        // Sixteen bytes cannot hold an encoded store: the format entry and the checksum's key
        // already take 21 characters. The write therefore breaks off partway, as it would on a
        // full disk.
        FileSizeCap cap(16);
        ASSERT_TRUE(cap.Capped());
        saved = store.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(file), old);
    EXPECT_TRUE(Temporaries().empty());
    ASSERT_EQ(Errors().size(), 1u);
    // The temporary's name goes on after the dash with a part that the test leaves open.
    EXPECT_NE(Errors()[0].text.find("cannot write " + file.string() + ".tmp-"), std::string::npos) << Errors()[0].text;
}

// The rename is the last step; when it fails the temporary must not be left behind.
TEST_F(KeyValueStoreTest, SaveThatCannotReplaceTheFileLeavesItAndNoTemporary) {
    KeyValueStore store(file);
    store.SetInt("a", 1);
    // Created only after the store is open: a folder found by the constructor would be set aside,
    // and the save would then succeed. As it is, the temporary can be written, but a file cannot
    // be renamed over a folder.
    fs::create_directory(file);
    WriteText(file / "inside", "kept");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadText(file / "inside"), "kept");
    EXPECT_TRUE(Temporaries().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find("cannot rename"), std::string::npos) << Errors()[0].text;
}

TEST_F(KeyValueStoreTest, SaveWhereTheFolderCannotBeCreatedFails) {
    // A plain file stands where the parent folder should be, so the folder cannot be created.
    WriteText(folder / "blocker", "a file, not a folder");
    const fs::path inside = folder / "blocker" / "progress.json";
    KeyValueStore store(inside);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    // The one error comes from the save; opening a store at such a path counts as a missing file
    // and logs nothing.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].text.find("cannot save " + inside.string()), std::string::npos) << Errors()[0].text;
    EXPECT_EQ(ReadText(folder / "blocker"), "a file, not a folder");
}

}  // namespace
