// The sound port without a sound server: libpulse is pointed at a socket that does not exist,
// and at one that takes the connection but never answers, so that the worker is held inside
// pa_simple_new for as long as the test wants. Nothing waits on a clock: the tests wait for
// the failure handler or for the worker's connection.

#include "ports/pulsesound.h"
#include "testing/tempfolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The failures a port reported, as they come from its worker.
class Failures
{
public:
    std::function<void(const std::string &)> handler()
    {
        return [this](const std::string &reason) {
            const std::lock_guard lock(m_mutex);
            m_reasons.push_back(reason);
            m_changed.notify_all();
        };
    }
    // Waits until `count` failures have come, and returns them.
    std::vector<std::string> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_reasons.size() >= count; });
        return m_reasons;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_reasons;
};

// A unix socket that takes connections and never says a word.
class SilentServer
{
public:
    explicit SilentServer(const fs::path &path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0)
            ADD_FAILURE() << "cannot listen on " << path;
    }
    ~SilentServer() { ::close(m_listener); }
    void hangUp()
    {
        for (const int client : m_connections)
            ::close(client);
        m_connections.clear();
    }
    // Waits for the next client; it stays connected, unanswered, until hangUp.
    void acceptAndHold()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        ASSERT_GE(client, 0);
        m_connections.push_back(client);
    }

private:
    int m_listener = -1;
    std::vector<int> m_connections;
};

class PulseSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = testsupport::freshTempFolder("brisel-pulse");
        // The cookie is read from here, so that libpulse leaves the user's own alone.
        ::setenv("PULSE_COOKIE", (folder / "cookie").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("PULSE_SERVER");
        ::unsetenv("PULSE_COOKIE");
        fs::remove_all(folder);
    }
    void serveAt(const fs::path &socket)
    {
        ::setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
    }
    // A server that takes connections and never answers, for the ports made after this.
    SilentServer &serveSilently()
    {
        silent = std::make_unique<SilentServer>(folder / "silent");
        serveAt(folder / "silent");
        return *silent;
    }

    // A short tone's worth of frames.
    static std::vector<std::int16_t> someSound() { return std::vector<std::int16_t>(8820, 1000); }

    fs::path folder;
    std::unique_ptr<SilentServer> silent;
};

TEST_F(PulseSoundTest, WithoutAServerPlayEndsInTheReason)
{
    serveAt(folder / "no-such-socket");
    Failures failures;
    PulseSound sound;
    sound.setFailureHandler(failures.handler());
    sound.play(someSound(), 44100);
    EXPECT_EQ(failures.waitFor(1), std::vector<std::string> {"Connection refused"});
    EXPECT_FALSE(sound.playing());

    // A rate the server cannot take is refused before any connection.
    sound.play(someSound(), 0);
    EXPECT_EQ(failures.waitFor(2).back(), "Invalid argument");

    // Less than a frame is nothing to play: no failure, and nothing plays.
    sound.play({}, 44100);
    sound.play({7}, 44100);
    EXPECT_FALSE(sound.playing());
    sound.play(someSound(), 44100);
    EXPECT_EQ(failures.waitFor(3).size(), 3u);
}

// Without the library the sound fails as it does without a server, with the loader's reason,
// and the next sound tries again.
TEST_F(PulseSoundTest, WithoutTheLibraryPlayEndsInTheReason)
{
    Failures failures;
    PulseSound sound("그래프 소리", "libbrisel-no-such-sound.so.0");
    sound.setFailureHandler(failures.handler());
    sound.play(someSound(), 44100);
    EXPECT_NE(failures.waitFor(1).front().find("libbrisel-no-such-sound.so.0"), std::string::npos);
    EXPECT_FALSE(sound.playing());
    sound.play(someSound(), 44100);
    EXPECT_EQ(failures.waitFor(2).size(), 2u);
}

// While the worker waits for a server that does not answer, the caller's calls return at once;
// a sound stopped or replaced meanwhile reports nothing, and the latest one its failure.
TEST_F(PulseSoundTest, CallerNeverWaitsForTheServer)
{
    SilentServer &server = serveSilently();
    Failures failures;
    {
        PulseSound sound;
        sound.setFailureHandler(failures.handler());
        sound.play(someSound(), 44100);
        server.acceptAndHold(); // the worker is inside pa_simple_new now
        EXPECT_TRUE(sound.playing());
        sound.stop();
        EXPECT_FALSE(sound.playing());
        sound.setVolume(0.25);
        EXPECT_EQ(sound.volume(), 0.25);
        sound.setVolume(7);
        EXPECT_EQ(sound.volume(), 1);
        sound.setVolume(-1);
        EXPECT_EQ(sound.volume(), 0);
        sound.play(someSound(), 44100);
        sound.play(someSound(), 44100);
        EXPECT_TRUE(sound.playing());

        server.hangUp(); // the stopped sound's connection fails, unreported
        server.acceptAndHold(); // the latest sound connects
        EXPECT_TRUE(sound.playing());
        server.hangUp();
        EXPECT_EQ(failures.waitFor(1).size(), 1u);
        EXPECT_FALSE(sound.playing());
    }
    EXPECT_EQ(failures.waitFor(1).size(), 1u);
}

// Destroyed while its worker waits for the server: the destructor returns once the attempt
// ends.
TEST_F(PulseSoundTest, DestroyedWhileConnecting)
{
    SilentServer &server = serveSilently();
    Failures failures;
    auto sound = std::make_unique<PulseSound>();
    sound->setFailureHandler(failures.handler());
    sound->play(someSound(), 44100);
    server.acceptAndHold();
    std::thread destroy([&] { sound.reset(); });
    server.hangUp();
    destroy.join();
    EXPECT_EQ(sound, nullptr);
}

} // namespace
