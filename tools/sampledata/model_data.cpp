// The model data of the sample set: every file under data\ that the game object reads, the opening text and
// the empty save folder.
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/sample_data.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sampledata {

namespace {

constexpr size_t kFieldText = kInfoLineSize - 1; // a 60-byte field keeps its terminator
constexpr size_t kOpeningLineText = 99;          // the line reader's read size
constexpr size_t kOpeningLines = 60;             // fifteen cards of four lines

void AddOverlong(const std::vector<std::string>& lines, size_t limit, std::vector<std::string>& overlong) {
    for (const std::string& line : lines)
        if (line.size() > limit) overlong.push_back(line);
}

// Texts that would be cut when the game reads them: every line of the info texts and scripts, and the
// opening's lines.
std::vector<std::string> OverlongTexts(const datawriter::DataSet& set,
                                       const std::vector<CampaignScript>& scripts,
                                       const std::vector<std::string>& opening) {
    std::vector<std::string> overlong;
    for (const std::vector<std::string>* texts :
         {&set.classInfo, &set.raceInfo, &set.itemInfo, &set.statusInfo, &set.helpInfo, &set.missionInfo,
          &set.shopInfo})
        AddOverlong(*texts, kFieldText, overlong);
    for (const CampaignScript& script : scripts)
        for (const datawriter::ScriptRecord& record : script.records) {
            AddOverlong(record.lines, kFieldText, overlong);
            if (record.lines.size() > kEventLines) overlong.push_back(record.lines.back());
        }
    AddOverlong(opening, kOpeningLineText, overlong);
    if (opening.size() > kOpeningLines) overlong.push_back(opening.back());
    return overlong;
}

bool Write(const std::string& path, const std::string& bytes) {
    if (datawriter::WriteFile(path, bytes)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

bool WriteModelData() {
    std::vector<std::string> overlong;
    const datawriter::DataSet set = CampaignTables(overlong);
    const std::vector<CampaignScript> scripts = CampaignScripts();
    const std::vector<std::string> opening = OpeningText();
    for (const std::string& text : OverlongTexts(set, scripts, opening))
        overlong.push_back(text);
    if (!overlong.empty()) {
        for (const std::string& text : overlong)
            std::fprintf(stderr, "text too long for its field (%zu bytes): %s\n", text.size(), text.c_str());
        return false;
    }

    if (!datawriter::WriteDataSet(set)) {
        std::fprintf(stderr, "cannot write the tables under data/\n");
        return false;
    }
    for (const CampaignScript& script : scripts)
        if (!Write(script.path, datawriter::ScriptFile(script.records))) return false;
    if (!Write("data/event/opening.dat", datawriter::TextFile(opening, set.lineEnd))) return false;

    std::error_code error;
    std::filesystem::create_directories("data/save", error);
    if (error) {
        std::fprintf(stderr, "cannot create data/save: %s\n", error.message().c_str());
        return false;
    }
    return true;
}

} // namespace sampledata
