/*
 * Implements the floors: the whole process's processor time in milliseconds, pugixml's bare parse
 * of a file, and its bare save made durable by one fsync.
 */
#include "Floors.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace fq::bench {

double ProcessProcessorMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_nsec) / 1e6;
}

void ParseBare(const std::string& file) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_file(file.c_str(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi));
}

void SaveBareDurably(const pugi::xml_document& document, const std::string& target) {
    document.save_file(target.c_str(), "  ", pugi::format_indent | pugi::format_no_declaration);
    // The saved file is opened again so that fsync can flush what save_file wrote; if it cannot be
    // opened, the save is left without fsync.
    const int file = open(target.c_str(), O_RDONLY);
    if (file < 0) return;
    fsync(file);
    close(file);
}

}  // namespace fq::bench
