#pragma once
// The floors the program's own work is measured against, shared by every
// benchmark that prints a ratio to them, and the stopwatch that times both
// sides alike.
#include <pugixml.hpp>

#include <chrono>
#include <string>

namespace fq::bench {

// pugixml's bare parse of the file, reading it included, with the options
// that keep every node the program's reader sees.
void ParseBare(const std::string& file);

// pugixml's bare serialisation of the document followed by one fsync: the
// floor of a durable save.
void SaveBareDurably(const pugi::xml_document& document, const std::string& target);

// The processor time of the whole process so far, user and system, in
// milliseconds: every thread's, those that have ended included, so that the
// work Load hands to its reading thread is counted too.
double ProcessProcessorMilliseconds();

// Wall-clock and processor time of stretches, summed, in milliseconds: on a
// machine shared with other work the processor time shows the work itself,
// the wall clock also the waits (for the disk, for the processor).
class Stopwatch {
public:
    void Start() {
        wallStart_ = std::chrono::steady_clock::now();
        cpuStart_ = ProcessProcessorMilliseconds();
    }
    void Stop() {
        wall_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
        cpu_ += ProcessProcessorMilliseconds() - cpuStart_;
    }
    // A stretch timed elsewhere (in another process).
    void Add(double wallMs, double cpuMs) {
        wall_ += wallMs;
        cpu_ += cpuMs;
    }
    double Wall() const { return wall_; }
    double Cpu() const { return cpu_; }

private:
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStart_ = 0;
    double wall_ = 0, cpu_ = 0;
};

}  // namespace fq::bench
