/*
 * Exercises file access on real temporary folders: plain reads and writes, atomic replacement, the
 * choice of data folder, and capped reads that explain a refusal. To see what happens when a disk
 * operation fails, some tests route Files through a wrapper that fails a chosen call and counts
 * calls and faults. The rule under test for atomic writes is that the file holds either the old
 * content or the new one in full. The wrapper and the data folder are process-wide settings and
 * are reset after use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "ServicesTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/FaultyFileSystem.h"
#include "platform/services/Files.h"

using Engine::FaultyFileSystem;
using Engine::Files;
using Op = Engine::FileSystem::Op;
using ServicesTest::BytesOf;

namespace {

// Routes Files through a fault-injecting file system for the test's life.
struct UseFaulty {
    // The member is initialised before this body runs and destroyed after the destructor body, so
    // Files points at the wrapper only while it exists.
    UseFaulty() { Files::Use(&faulty); }
    ~UseFaulty() { Files::Use(nullptr); }
    FaultyFileSystem faulty{Files::Real()};
};

// Counts the direct entries of a folder, not those in subfolders; used to show that no temporary
// file remains.
size_t EntriesIn(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

}  // namespace

TEST(Files, ReadWriteRenameRemove) {
    ServicesTest::TempDir tmp;
    std::string dir = tmp.File("a/b/c");
    ASSERT_TRUE(Files::MakeDirs(dir));
    EXPECT_TRUE(Files::MakeDirs(dir));  // already there is fine
    std::string f = dir + "/data.bin";
    EXPECT_FALSE(Files::Exists(f));
    EXPECT_FALSE(Files::ReadAll(f));

    Engine::Bytes content{0, 1, 2, 255, 0, 10};
    ASSERT_TRUE(Files::Write(f, content));
    EXPECT_EQ(Files::ReadAll(f), content);
    // Five bytes replace six. Without emptying the file first, the last old byte would still
    // follow the new text.
    ASSERT_TRUE(Files::WriteText(f, "short"));  // an existing file is emptied first
    EXPECT_EQ(Files::ReadText(f), "short");

    ASSERT_TRUE(Files::Rename(f, dir + "/moved.bin"));
    EXPECT_FALSE(Files::Exists(f));
    EXPECT_EQ(Files::ReadText(dir + "/moved.bin"), "short");
    EXPECT_TRUE(Files::Remove(dir + "/moved.bin"));
    EXPECT_FALSE(Files::Remove(dir + "/moved.bin"));
    // A write does not create missing folders; call MakeDirs first.
    EXPECT_FALSE(Files::Write(tmp.File("no/such/folder/x"), content));
}

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNoTemp) {
    ServicesTest::TempDir tmp;
    std::string f = tmp.File("file.dat");
    ASSERT_TRUE(Files::WriteTextAtomic(f, "first content, longer"));
    ASSERT_TRUE(Files::WriteTextAtomic(f, "second"));
    EXPECT_EQ(Files::ReadText(f), "second");
    EXPECT_EQ(EntriesIn(tmp.path), 1u);
    EXPECT_FALSE(Files::WriteTextAtomic(tmp.File("missing/file.dat"), "x"));
}

TEST(Files, AFailedAtomicWriteKeepsThePreviousFileByteForByte) {
    // These are the steps up to and including the rename that puts the new file in place, so a
    // failure at any of them must leave the old content readable.
    for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        SCOPED_TRACE(Engine::FileSystem::OpName(op));
        ServicesTest::TempDir tmp;
        std::string f = tmp.File("file.dat");
        Engine::Bytes previous = BytesOf("the previous save");
        ASSERT_TRUE(Files::Write(f, previous));

        // Installed after the previous file was written, so the setup neither triggers the fault
        // nor adds to the counts.
        UseFaulty use;
        use.faulty.FailAt(op);
        Engine::Log::Clear();
        EXPECT_FALSE(Files::WriteAtomic(f, BytesOf("a new and much longer save that is torn")));
        EXPECT_EQ(use.faulty.Faults(), 1);
        EXPECT_EQ(Files::ReadAll(f), previous);
        // The one entry is the old file itself: the failed write has removed its temporary file.
        EXPECT_EQ(EntriesIn(tmp.path), 1u) << "the temporary file was left behind";
        EXPECT_TRUE(Engine::Log::Contains("kept the previous"));

        // The fault was one call only: the next write goes through.
        EXPECT_TRUE(Files::WriteTextAtomic(f, "next"));
        EXPECT_EQ(Files::ReadText(f), "next");
    }
}

TEST(Files, FaultsCanBeAimedAtALaterCall) {
    ServicesTest::TempDir tmp;
    std::string f = tmp.File("file.dat");
    UseFaulty use;
    // Counts calls from here: the first rename passes, the second fails, the third passes again.
    use.faulty.FailAt(Op::Rename, 2);
    EXPECT_TRUE(Files::WriteTextAtomic(f, "one"));
    EXPECT_FALSE(Files::WriteTextAtomic(f, "two"));
    EXPECT_TRUE(Files::WriteTextAtomic(f, "three"));
    EXPECT_EQ(use.faulty.Calls(Op::Rename), 3);
    EXPECT_EQ(Files::ReadText(f), "three");

    // Unlike FailAt, this stays in force, so both writes fail. Syncing comes before the rename, so
    // the file still holds the last good text.
    use.faulty.FailAlways(Op::Sync);
    EXPECT_FALSE(Files::WriteTextAtomic(f, "four"));
    EXPECT_FALSE(Files::WriteTextAtomic(f, "five"));
    EXPECT_EQ(Files::ReadText(f), "three");
}

TEST(Files, AFailedFolderSyncAfterTheRenameOnlyWarns) {
    ServicesTest::TempDir tmp;
    std::string f = tmp.File("file.dat");
    UseFaulty use;
    // By the time the folder is synced the new file is already in place, so the write counts as
    // done and the failure is merely logged.
    use.faulty.FailAt(Op::SyncDir);
    Engine::Log::Clear();
    EXPECT_TRUE(Files::WriteTextAtomic(f, "new"));
    EXPECT_EQ(Files::ReadText(f), "new");
    EXPECT_TRUE(Engine::Log::Contains("not synced"));
}

TEST(Files, DataDirComesFromTheOverrideThenTheEnvironment) {
    ServicesTest::TempDir tmp;
    ::setenv("POPURINO_DATA_DIR", (tmp.path + "/env/").c_str(), 1);
    // An empty override means none is set, so the environment variable decides.
    Files::SetDataDir("");
    EXPECT_EQ(Files::DataDir(), tmp.path + "/env");
    // The override wins while the variable is still set. Trailing slashes are dropped, even two,
    // so that DataPath joins with a single one.
    Files::SetDataDir(tmp.path + "/set//");
    EXPECT_EQ(Files::DataDir(), tmp.path + "/set");
    EXPECT_EQ(Files::DataPath("savedata/file.dat"), tmp.path + "/set/savedata/file.dat");
    Files::SetDataDir("");
    ::unsetenv("POPURINO_DATA_DIR");
}

TEST(Files, WholeFileReadsTakeOnlyRegularFilesUpToTheCapAndSayWhyNot) {
    using Fault = Engine::FileSystem::ReadFault;
    using Presence = Engine::FileSystem::Presence;
    ServicesTest::TempDir dir;
    const std::string fifo = dir.File("fifo");
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would hang
    // the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Ten bytes, to test the cap at its edge: a cap of 10 accepts the file and 9 refuses it as too
    // large.
    ASSERT_TRUE(Files::WriteText(dir.File("ten"), "0123456789"));
    struct Case { std::string path; size_t cap; Fault fault; Presence presence; };
    const Case cases[] = {
        {dir.File("ten"), 10, Fault::None, Presence::Present},
        {dir.File("ten"), 9, Fault::TooLarge, Presence::Present},
        {dir.File("none"), 100, Fault::Missing, Presence::Missing},
        {dir.File("ten/below"), 100, Fault::Missing, Presence::Missing},  // a file where a folder would be
        {fifo, 100, Fault::NotRegular, Presence::Present},                // never waits for a writer
        {dir.path, 100, Fault::NotRegular, Presence::Present},
        {"/dev/zero", 100, Fault::NotRegular, Presence::Present},         // endless
        {"/proc/self/mem", 100, Fault::Io, Presence::Present},            // a real EIO at offset 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as a failure value, so a successful read has to set None itself for the check to
        // pass.
        Fault fault = Fault::Io;
        auto bytes = Files::ReadAll(c.path, c.cap, &fault);
        EXPECT_EQ(fault, c.fault);
        EXPECT_EQ(bytes.has_value(), c.fault == Fault::None);
        EXPECT_EQ(Files::Probe(c.path), c.presence);
    }
    UseFaulty use;
    use.faulty.FailAt(Op::Stat);
    // A failed lookup is not reported as Missing, so a caller can tell a file that is absent from
    // one whose state could not be found out.
    EXPECT_EQ(Files::Probe(dir.File("ten")), Presence::Unknown);  // as when the folder cannot be searched
}
