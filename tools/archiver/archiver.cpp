#include "tools/archiver/archiver.h"

#include "engine/file/file.h"
#include "engine/image/tpk.h"
#include "platform/crt.h"

#include <cstdio>
#include <string>

int RunArchiver() {
    tpCTPKArchive archive; // one archive serves every list; each list replaces its records
    tpCFile search;
    std::printf("TPK Archiver\n");
    while (const char* found = search.FindFile("*", ".txt")) {
        std::printf("%s\n", found);
        std::string name = found;
        if (!archive.LoadList(name.c_str())) {
            std::printf("読み込み失敗！\n");
            continue;
        }
        // The list's name with its last three characters, "txt", made "tpk".
        std::string outName = name.substr(0, name.size() - 3) + "tpk";
        if (!archive.SaveArchive(outName.c_str())) std::printf("書き込み失敗！\n");
    }
    std::printf("complete!\n");
    std::fflush(stdout);
    crt::_getch();
    return 0;
}
