#include "ports/widgets/platformsound.h"

namespace {

// Until the sound server's output is in: every sound fails, told as a sound server would.
class SilentOutput : public SoundOutput
{
public:
    void play(std::vector<std::int16_t>, int) override
    {
        if (m_failure)
            m_failure("no sound output in this build");
    }
    void stop() override { }
    bool playing() const override { return false; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    void setFailureHandler(std::function<void(const std::string &reason)> handler) override
    {
        m_failure = std::move(handler);
    }

private:
    double m_volume = 0.5;
    std::function<void(const std::string &)> m_failure;
};

} // namespace

std::unique_ptr<SoundOutput> makePlatformSound()
{
    return std::make_unique<SilentOutput>();
}
