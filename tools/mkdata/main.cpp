// tintra-mkdata: makes the complete data of the game and packs it into
// OUT/data/data.pk; with --scale 2 it draws the pictures alone at twice the
// pixels into OUT/data/data2x.pk (layouts, texts, levels, sounds and music
// are shared with the first pack). Deterministic: the same program writes
// the same bytes. It never touches the player's state files.
#include "Canvas.h"
#include "Content.h"
#include "Icon.h"
#include "core/FileSystem.h"
#include "media/PictureSet.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// One contact sheet per group: every picture scaled into a tile, on a
// checkerboard so that transparency shows, with its name underneath.
class ContactSheets {
public:
    // The pixels are copied into the group's list; because groups_ is a std::map, sheets come out
    // in group-name order, each listing its pictures in the order they were added.
    void add(const std::string& group, const std::string& name, int width, int height, const std::vector<uint8_t>& rgba)
    {
        groups_[group].push_back({name, width, height, rgba});
    }

    // Writes DIR/GROUP.png (DIR/GROUP-2x.png for pictures at twice the
    // pixels) for every group; false if one cannot be written.
    bool write(const std::string& dir, int scale) const
    {
        // The error is ignored here; a folder that cannot be made shows up as a failed PNG write.
        std::error_code ec;
        fs::create_directories(dir, ec);
        bool ok = true;
        for (const auto& [group, items] : groups_) {
            std::string file = group;
            // A group such as "ui/icons" becomes the single file name "ui_icons" rather than a
            // subfolder.
            std::replace(file.begin(), file.end(), '/', '_');
            if (scale > 1) file += "-" + std::to_string(scale) + "x";
            // writeSheet runs before the && so that every sheet is attempted even after one fails.
            ok = writeSheet((fs::path(dir) / (file + ".png")).string(), items, 800 * scale) && ok;
        }
        return ok;
    }

private:
    struct Item {
        std::string name;
        int width, height;
        std::vector<uint8_t> rgba;
    };
    // kLabel is the height in pixels of the dark name strip under each tile.
    static constexpr int kLabel = 18, kColumns = 4;

    static bool writeSheet(const std::string& path, const std::vector<Item>& items, int maxTile)
    {
        // tiles as large as the largest picture (up to a limit), so most show at full size
        int tile = 128;
        // Example: a 300x200 picture gives max(128, min(800, 300 + 8)) = 308, so every tile on
        // that sheet is 308 pixels square.
        for (const Item& it : items) tile = std::max(tile, std::min(maxTile, std::max(it.width, it.height) + 8));
        // groups_ only gets a group through add(), so items is never empty and columns is at least
        // 1.
        const int columns = std::min<int>(kColumns, static_cast<int>(items.size()));
        // Ceiling division: 5 pictures in 4 columns need 2 rows.
        const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
        Canvas sheet(columns * tile, rows * (tile + kLabel), 1);
        cairo_t* cr = sheet.cr();
        // 16-pixel squares alternating between two greys, so transparent areas of a picture stay
        // visible.
        for (int y = 0; y < sheet.height(); y += 16)
            for (int x = 0; x < sheet.width(); x += 16) {
                const double g = ((x / 16 + y / 16) % 2) ? 0.78 : 0.62;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_rectangle(cr, x, y, 16, 16);
                cairo_fill(cr);
            }
        sheet.font(12, false);
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            // Example: item 5 with 4 columns lands in column 1 of row 1.
            const double x0 = static_cast<double>(i % columns) * tile, y0 = static_cast<double>(i / columns) * (tile + kLabel);
            cairo_surface_t* img = imageSurface(it);
            // Only shrinks: a 1000x500 picture in a 800 tile gets min(1, 792 / 1000, 792 / 500) =
            // 0.792, while small pictures stay at 1.0.
            const double scale = std::min({1.0, (tile - 8.0) / it.width, (tile - 8.0) / it.height});
            cairo_save(cr);
            cairo_translate(cr, x0 + (tile - it.width * scale) / 2, y0 + (tile - it.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(img);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_rectangle(cr, x0, y0 + tile, tile, kLabel);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            sheet.centredText(it.name + " (" + std::to_string(it.width) + "x" + std::to_string(it.height) + ")",
                              x0 + tile / 2.0, y0 + tile + kLabel / 2.0);
        }
        // Flushes pending drawing into the surface before it is saved as PNG.
        cairo_surface_flush(sheet.surface());
        return cairo_surface_write_to_png(sheet.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

    // A Cairo surface (premultiplied ARGB) holding the straight RGBA pixels.
    static cairo_surface_t* imageSurface(const Item& it)
    {
        // ARGB32 stores each pixel as a native-endian 32-bit word, so the memcpy of v below gives
        // the right byte order on any machine.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, it.width, it.height);
        unsigned char* data = cairo_image_surface_get_data(s);
        // The stride can be wider than width * 4, so rows are addressed by it.
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < it.height; ++y)
            for (int x = 0; x < it.width; ++x) {
                const uint8_t* p = &it.rgba[(static_cast<size_t>(y) * it.width + x) * 4];
                const uint32_t a = p[3];
                // Premultiplies the colour by alpha: RGBA (255, 128, 0, 128) becomes A 128, R 128,
                // G 64, B 0.
                const uint32_t v = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
                std::memcpy(data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, &v, 4);
            }
        // Tells Cairo the pixel data was written directly.
        cairo_surface_mark_dirty(s);
        return s;
    }

    std::map<std::string, std::vector<Item>> groups_;
};

// Whether a data file is a picture: the files a second resolution replaces.
bool isPicture(const std::string& name)
{
    // The extension is taken after the last dot and compared case-sensitively; a name with no dot
    // is never a picture.
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    return ext == ".tga" || ext == ".jpg";
}

class PackSink final : public ContentSink {
public:
    PackSink(std::string looseDir, bool previews, bool picturesOnly)
        : looseDir_(std::move(looseDir)), previews_(previews), picturesOnly_(picturesOnly)
    {
    }

    void add(const std::string& name, std::vector<uint8_t> bytes, bool scramble) override
    {
        // Skipped names are neither written loose nor counted, so count_ is the number of packed
        // entries.
        if (picturesOnly_ && !isPicture(name)) return;
        if (!looseDir_.empty()) {
            fs::path path = fs::path(looseDir_) / name;
            // Without an error_code this overload of create_directories throws on failure.
            fs::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // The move comes after the loose copy is written, since it leaves bytes in an unspecified
        // state.
        pack_.addData(name, std::move(bytes), scramble);
        ++count_;
    }

    void preview(const std::string& group, const std::string& name, int width, int height,
                 const std::vector<uint8_t>& rgba) override
    {
        // Pictures are kept for the contact sheets only when a preview folder was given.
        if (previews_) sheets_.add(group, name, width, height, rgba);
    }

    FileSystem& pack() { return pack_; }
    const ContactSheets& sheets() const { return sheets_; }
    int count() const { return count_; }

private:
    FileSystem pack_;
    std::string looseDir_;
    bool previews_;
    bool picturesOnly_;
    ContactSheets sheets_;
    int count_ = 0;
};

int usage()
{
    std::fprintf(stderr, "usage: tintra-mkdata --out GAME_DIR [--scale 1|2] [--loose DIR] [--preview DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out, loose, preview, scaleText = "1";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so an argument with nothing after it is a usage error
        // whatever it is; a repeated option keeps its last value.
        if (i + 1 >= argc) return usage();
        if (arg == "--out") out = argv[++i];
        else if (arg == "--scale") scaleText = argv[++i];
        else if (arg == "--loose") loose = argv[++i];
        else if (arg == "--preview") preview = argv[++i];
        else return usage();
    }
    // The scale must be exactly "1" or "2"; "2.0" or "02" are refused.
    if (out.empty() || (scaleText != "1" && scaleText != "2")) return usage();
    const int scale = scaleText == "2" ? 2 : 1;

    // The second set holds the pictures alone; everything else is shared.
    PackSink sink(loose, !preview.empty(), scale > 1);
    sink.pack().setPassword(FileSystem::kPackPassword);
    // Set before any content is made, so every producer sees the same scale.
    Canvas::setPixelScale(scale);
    // Levels and audio go only into the first pack; the twice-size pack holds pictures alone.
    if (scale == 1) addLevelContent(sink);
    addArtContent(sink);
    if (scale == 1) addAudioContent(sink);

    // Contact sheets are written before the pack, and a failure here exits without writing the
    // pack.
    if (!preview.empty() && !sink.sheets().write(preview, scale)) {
        std::fprintf(stderr, "tintra-mkdata: cannot write the contact sheets into %s\n", preview.c_str());
        return 1;
    }

    std::error_code ec;
    // The error is ignored; a missing folder makes writePack fail below.
    fs::create_directories(fs::path(out) / "data", ec);
    const std::string packPath = (fs::path(out) / (scale == 1 ? "data/data.pk" : PictureSet::kFinePack)).string();
    if (!sink.pack().writePack(packPath)) {
        std::fprintf(stderr, "tintra-mkdata: cannot write %s\n", packPath.c_str());
        return 1;
    }
    // A failed icon is only a warning; the exit status stays 0.
    if (scale == 1 && !writeIcon(out)) std::fprintf(stderr, "tintra-mkdata: cannot write the icon\n");
    std::printf("tintra-mkdata: %d files packed into %s\n", sink.count(), packPath.c_str());
    return 0;
}
