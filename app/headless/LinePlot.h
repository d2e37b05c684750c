#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace App {

// A line chart drawn in software and written as a PNG: series of values against 1, 2, 3, ..., with
// axes, ticks and their numbers, axis labels, a title and a legend. The balance probe draws its levels
// with it; text is DejaVu Sans through stb_truetype, the file is written by stb_image_write.
class LinePlot {
public:
    using Rgb = std::array<uint8_t, 3>;
    struct Series {
        std::string name;
        Rgb colour{};
        std::vector<double> values; // the value at x = 1, 2, ...
    };

    // What the chart says.
    void SetTitle(std::string title) { _title = std::move(title); }
    void SetAxisLabels(std::string x, std::string y);
    void AddSeries(Series series) { _series.push_back(std::move(series)); }
    // The smallest step between the value axis's ticks (1 for whole numbers such as levels).
    void SetMinimumStep(double step) { _minimumStep = step; }

    // Rasterizes the chart at width x height pixels (RGB, rows from the top); empty when the font cannot
    // be read, with the reason in `error`.
    std::vector<uint8_t> Render(int width, int height, std::string& error) const;
    // Renders and writes a PNG; false with the reason in `error`.
    bool WritePng(const std::string& path, int width, int height, std::string& error) const;

private:
    std::string _title;
    std::string _xLabel;
    std::string _yLabel;
    std::vector<Series> _series;
    double _minimumStep = 0;
};

// The font the chart's text is set in, as the desktop front-end's widgets use it.
inline constexpr const char* PlotFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A round step for about `ticks` intervals over [0, range]: 1, 2 or 5 times a power of ten.
double NiceTickStep(double range, int ticks);

} // namespace App
