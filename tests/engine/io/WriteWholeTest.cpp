/*
 * Checks FileOps::WriteWhole, which writes a string over a file directly. One test covers success;
 * the parameterized one makes a chosen system call fail and checks that the result is false and
 * that LastError names the call, the file and the reason. Faults come either from a hook that
 * returns an errno or from a path that fails by itself. The hook is global, so the fixture clears
 * it after each test.
 */
#include "engine/io/FileOps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using engine::FileOps;
using Call = FileOps::Call;

// Larger than one write, so that a failure can come after part of it is written.
const std::string BYTES = std::string(10000, 'x') + "end";

// Read in binary, so the bytes compare exactly as they were written.
std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class WriteWholeTest : public ::testing::Test {
protected:
    WriteWholeTest()
    {
        // The process id keeps test processes that run side by side apart, and the serial does so
        // for tests within one process.
        static int serial = 0;
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("yolk-write-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(folder);
    }
    ~WriteWholeTest() override
    {
        // The hooks set by the tests refer to locals of the test body, which are gone by now, so
        // the hook is dropped before anything else is done.
        FileOps::SetFaultHook({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(WriteWholeTest, WritesEveryByteOverWhatWasThere)
{
    const auto file = folder / "out.json";
    // The old content is longer than the 10003 bytes written over it. Without truncation, 9997 old
    // characters would be left at the end.
    std::ofstream(file) << std::string(20000, 'o');
    int syncs = 0;
    FileOps::SetFaultHook([&](Call call, const std::filesystem::path&) {
        syncs += call == Call::SyncFile;
        return 0;
    });
    ASSERT_TRUE(FileOps::WriteWhole(file, BYTES)) << FileOps::LastError();
    EXPECT_EQ(Read(file), BYTES);
    EXPECT_EQ(syncs, 0) << "no flush to the device: the file may be a pipe or a terminal";
}

struct WriteFault {
    const char* name;
    const char* file;   // below the test's folder unless absolute
    Call call;          // the call made to fail on its `occurrence`-th time (from 1) with `error`
    int occurrence;
    int error;          // 0: nothing injected, the file itself fails
    const char* says;   // the start of LastError()
};

// gtest finds this by name and prints the case's name with it, instead of the raw bytes of the
// struct.
void PrintTo(const WriteFault& f, std::ostream* out) { *out << f.name; }

class FailedWriteWhole : public WriteWholeTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailedWriteWhole, ReportsTheCallTheFileAndTheReason)
{
    const WriteFault& f = GetParam();
    int seen = 0;
    FileOps::SetFaultHook([&](Call call, const std::filesystem::path&) {
        // The counter goes up only when the call matches, because the conditions before it stop
        // the evaluation. Occurrence 2 of Write therefore means the second write, however many
        // other calls were made before it.
        return f.error != 0 && call == f.call && ++seen == f.occurrence ? f.error : 0;
    });
    const std::filesystem::path file = f.file[0] == '/' ? std::filesystem::path(f.file) : folder / f.file;
    EXPECT_FALSE(FileOps::WriteWhole(file, BYTES));
    // A match at position 0 means the message starts with this text. The reason after the colon is
    // left open, since its wording comes from the system.
    EXPECT_EQ(FileOps::LastError().rfind(f.says + file.string() + ": ", 0), 0u) << FileOps::LastError();
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWriteWhole, ::testing::Values(
    WriteFault{"AFullDevice", "/dev/full", Call::Write, 1, 0, "write "},
    WriteFault{"AMissingFolder", "none/out.json", Call::OpenFile, 1, 0, "open "},
    WriteFault{"TheFirstWrite", "out.json", Call::Write, 1, ENOSPC, "write "},
    WriteFault{"AWriteAfterPartOfTheBytes", "out.json", Call::Write, 2, ENOSPC, "write "},
    WriteFault{"TheClose", "out.json", Call::CloseFile, 1, EIO, "close "}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
