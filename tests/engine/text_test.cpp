// Text images: Japanese part names must show, and a missing font must not break anything.
#include "engine/text.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/fonts.hpp"

namespace text_test {

namespace {

namespace fs = std::filesystem;
using engine::Fonts;
using engine::Text;

struct CountingCanvas : engine::Canvas {
    int quads = 0;
    void drawQuad(const engine::Quad&) override { ++quads; }
};

// Opaque-ish pixels of the text's texture, and how many of them are mostly red.
struct Ink {
    int pixels = 0;
    int red = 0;
};
// Each pixel is read as RGBA with red in the top byte and alpha in the lowest: 0xff0000ff counts
// as ink and as red, while 0xff000040 has alpha 64 and is passed over.
Ink inkOf(const engine::Texture& t) {
    Ink ink;
    for (int y = 0; y < t.pixelHeight(); ++y)
        for (int x = 0; x < t.pixelWidth(); ++x) {
            uint32_t p = t.pixel(x, y);
            if ((p & 0xff) < 128) continue;
            ++ink.pixels;
            // The comparison adds 1 or 0. Only red and green are tested, so magenta would count as
            // red too, but white would not.
            ink.red += (p >> 24) > 200 && ((p >> 16) & 0xff) < 60;
        }
    return ink;
}

class TextTest : public ::testing::Test {
  protected:
    // One Fonts serves the whole suite, so the font is looked up once. SetUp reads it before each
    // test, and a skip there keeps the test body from running.
    static void SetUpTestSuite() { fonts_ = new Fonts(); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override {
        if (!fonts_->available()) GTEST_SKIP() << "no Japanese font installed";
    }
    static Fonts* fonts_;
};
Fonts* TextTest::fonts_ = nullptr;

TEST_F(TextTest, JapaneseTextShowsVisiblePixelsInItsColour) {
    Text label(fonts_, "ボルト", 24, {1, 0, 0, 1});
    ASSERT_GT(label.width(), 0);
    ASSERT_GT(label.height(), 0);
    EXPECT_EQ(label.width(), label.texture()->pixelWidth());
    Ink ink = inkOf(*label.texture());
    EXPECT_GT(ink.pixels, 50);
    // Smoothed edge pixels must be full red as well: if colour were multiplied by alpha, an edge
    // at alpha 128 would have red near 128 and miss the limit of 200.
    EXPECT_EQ(ink.red, ink.pixels);

    CountingCanvas canvas;
    label.draw(canvas, {}, 1);
    EXPECT_EQ(canvas.quads, 1);
}

TEST_F(TextTest, WidthGrowsWithLength) {
    // Starting from 0 makes the first string prove that it has a width at all.
    double previous = 0;
    for (const char* s : {"ボ", "ボルト", "ボルトキャリア", "ボルトキャリア Bolt carrier"}) {
        SCOPED_TRACE(s);
        Text t(fonts_, s, 20);
        EXPECT_GT(t.width(), previous);
        previous = t.width();
    }
}

TEST_F(TextTest, RendersAgainOnlyWhenSomethingChanged) {
    Text t(fonts_, "ボルト", 20);
    // The address stands for the rendering: the three setters below repeat values the label
    // already has, white being its default colour, so the same texture must remain.
    const auto* first = t.texture().get();
    t.setText("ボルト");
    t.setColor({1, 1, 1, 1});
    t.setFontSize(20);
    EXPECT_EQ(t.texture().get(), first);

    double oneWord = t.width();
    t.setText("マガジンキャッチ");
    EXPECT_EQ(t.text(), "マガジンキャッチ");
    EXPECT_GT(t.width(), oneWord);

    double height = t.height();
    t.setFontSize(40);
    // Doubling the font size need not double the height exactly, so 1.5 times is enough.
    EXPECT_GT(t.height(), height * 1.5);

    t.setColor({1, 0, 0, 1});
    EXPECT_EQ(inkOf(*t.texture()).red, inkOf(*t.texture()).pixels);
}

TEST_F(TextTest, RenderScaleSharpensWithoutChangingTheSize) {
    Text normal(fonts_, "セレクター", 20);
    Text sharp(fonts_, "セレクター", 20, {1, 1, 1, 1}, 2);
    EXPECT_NEAR(sharp.width(), normal.width(), 2);
    EXPECT_NEAR(sharp.texture()->pixelWidth(), 2 * normal.texture()->pixelWidth(), 4);
}

TEST_F(TextTest, EnvironmentChoosesTheFontFirst) {
    // The process id in the name keeps test runs going on at once from sharing the copy.
    fs::path copy =
        fs::temp_directory_path() / ("gunsim_font_" + std::to_string(getpid()) + ".ttf");
    fs::copy_file(fonts_->file(), copy, fs::copy_options::overwrite_existing);
    // The value is copied because setenv may invalidate the pointer from getenv, and the optional
    // tells an unset variable from an empty one.
    std::optional<std::string> saved;
    if (const char* v = std::getenv("GUNSIM_FONT")) saved = v;

    setenv("GUNSIM_FONT", copy.c_str(), 1);
    EXPECT_EQ(Fonts::findJapaneseFont(), copy.string());
    EXPECT_TRUE(Fonts().available());
    setenv("GUNSIM_FONT", "/no/such/font.ttf", 1);  // a wrong setting falls back to the system
    EXPECT_NE(Fonts::findJapaneseFont(), "/no/such/font.ttf");
    EXPECT_FALSE(Fonts::findJapaneseFont().empty());

    if (saved)
        setenv("GUNSIM_FONT", saved->c_str(), 1);
    else
        unsetenv("GUNSIM_FONT");
    fs::remove(copy);
}

TEST(TextWithoutFont, IsEmptyAndHarmless) {
    Fonts none("/no/such/font.ttf");
    EXPECT_FALSE(none.available());
    EXPECT_EQ(none.render("ボルト", 20, {}), nullptr);

    // The cast gives both list elements the type Fonts*, without which the loop's list could not
    // be deduced.
    for (Fonts* fonts : {&none, static_cast<Fonts*>(nullptr)}) {
        Text t(fonts, "ボルト", 20);
        EXPECT_EQ(t.width(), 0);
        t.setText("トリガー");
        t.setColor({1, 0, 0, 1});
        EXPECT_EQ(t.text(), "トリガー");
        EXPECT_EQ(t.height(), 0);
        CountingCanvas canvas;
        t.draw(canvas, {}, 1);
        EXPECT_EQ(canvas.quads, 0);
    }
}

}  // namespace

}  // namespace text_test
