/*
 * Checks the plot's tick spacing and the pixels it renders, without a reference image. The drawing
 * test gives each series a colour of its own, renders to a packed RGB buffer and finds each line
 * again by that colour. Positions are compared loosely, so small layout changes don't break it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless/LinePlot.h"

namespace {

TEST(LinePlot, TickStepsAreRoundAndGiveAboutTheTicksAskedFor) {
    // The raw step, range divided by ticks, goes up to the next 1, 2 or 5 times a power of ten: 30
    // / 8 = 3.75 gives 5, and 199 / 8 = 24.9 gives 50. A zero range or tick count gives 1.
    const struct {
        double range;
        int ticks;
        double step;
    } cases[] = {
        {10, 8, 2}, {30, 8, 5}, {80, 8, 10}, {199, 8, 50}, {1, 8, 0.2}, {7, 7, 1}, {0, 8, 1}, {5, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(App::NiceTickStep(c.range, c.ticks), c.step) << c.range << " in " << c.ticks;
    }
}

// Mean row of the pixels of one colour; -1 when there is none.
double MeanRow(const std::vector<uint8_t>& rgb, int width, App::LinePlot::Rgb colour, int& count) {
    double sum = 0;
    count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] == colour[0] && rgb[i + 1] == colour[1] && rgb[i + 2] == colour[2]) {
            // Three bytes make a pixel and rows run from the top: with width 400, byte 3600 is
            // pixel 1200, in row 3.
            sum += static_cast<double>(i / 3 / static_cast<size_t>(width));
            ++count;
        }
    }
    return count > 0 ? sum / count : -1;
}

TEST(LinePlot, EachSeriesIsDrawnInItsColourAtItsHeightWithText) {
    App::LinePlot plot;
    plot.SetTitle("A title");
    plot.SetAxisLabels("run", "level");
    const App::LinePlot::Rgb low{200, 0, 0};
    const App::LinePlot::Rgb high{0, 0, 200};
    plot.AddSeries({"low", low, std::vector<double>(20, 1)});
    plot.AddSeries({"high", high, std::vector<double>(20, 9)});
    const int width = 400;
    const int height = 300;
    std::string error;
    const std::vector<uint8_t> rgb = plot.Render(width, height, error);
    // This must stop the test on a failed render, because the loops below index the buffer by
    // width and height.
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3) << error;
    int lowCount = 0;
    int highCount = 0;
    const double lowRow = MeanRow(rgb, width, low, lowCount);
    const double highRow = MeanRow(rgb, width, high, highCount);
    EXPECT_GT(lowCount, width / 2) << "a line across the plot";
    EXPECT_GT(highCount, width / 2);
    EXPECT_GT(lowRow, highRow + height / 4.0) << "the smaller values lie lower on the picture";
    // The text is the only dark ink besides the axes: the title's band holds some.
    int dark = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Both series colours have a channel at 200, so their lines are never counted as dark.
            dark += p[0] < 100 && p[1] < 100 && p[2] < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
}

} // namespace
