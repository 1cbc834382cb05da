// The name dialog's keys: each one clicks once, whether the name box has the
// focus or not, while typed characters land in the box.
#include "UiFixtures.h"

#include "media/CSoundManager.h"
#include "platform/Keyboard.h"
#include "sound/WavFixture.h"
#include "game/EnterNameDialog.h"
#include "widgets/UiEditBox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace Key = platform::Keyboard;

// The fixture starts the sound manager and loads a short tone as the button click, so each test
// can count how often the click starts.
class NameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSoundManager& sound = bare.sound;
        // GTEST_SKIP in SetUp also skips the test body, so machines without audio pass over this
        // test.
        if (!sound.init()) GTEST_SKIP() << "no audio device (OpenAL Soft's null back end is enough)";
        const auto dir = std::filesystem::path(TINTRA_TEST_TMP) / "ui";
        std::filesystem::create_directories(dir);
        const std::string click = (dir / "click.wav").string();
        wavfixture::writeFile(click, wavfixture::pcmWav(1, 16, 22050, wavfixture::tone(440, 22050, 2205, 0.5)));
        ASSERT_TRUE(sound.load(click, CSoundManager::kButtonClick));
    }

    // The dialog clicks through these sound effects.
    uitest::BareContext bare;
};

TEST_F(NameDialogTest, EveryKeyClicksOnceFocusedOrNot)
{
    EnterNameDialog dialog(bare.context);
    ASSERT_TRUE(dialog.nameBox().isFocused());
    CSoundManager& sound = bare.sound;
    // Each character is passed with a count of 1.
    for (char c : std::string("Ann")) dialog.onChar(static_cast<unsigned char>(c), 1);
    EXPECT_EQ(dialog.name(), "Ann");
    EXPECT_EQ(sound.starts(CSoundManager::kButtonClick), 0) << "characters make no sound of their own";

    // The list holds a letter, editing keys, navigation keys and a function key. Each one must
    // start the click exactly once, both with the box focused and without focus, which makes
    // twelve checks.
    const int keys[] = {'A', Key::kBackspace, Key::kLeft, Key::kHome, Key::kDelete, Key::kF1};
    for (bool focused : {true, false}) {
        dialog.nameBox().setFocused(focused);
        for (int key : keys) {
            const int before = sound.starts(CSoundManager::kButtonClick);
            dialog.onKeyDown(key);
            EXPECT_EQ(sound.starts(CSoundManager::kButtonClick), before + 1) << "key " << key << " focused " << focused;
        }
    }
}

}  // namespace
