#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "services/run_submission.h"

// The runs waiting for the score server, oldest first, kept in one file beside the store
// ("scores_queue.json") so a run earned offline is sent when the server answers again. Bounded: past
// MaxRuns runs or MaxBytes of run bytes the oldest are dropped with a warning. A file that does not
// read is set aside like a damaged store and the queue starts empty. With the store in memory the
// queue lives in memory too.
class ScoreQueue {
public:
    static constexpr size_t MaxRuns = 50;
    static constexpr size_t MaxBytes = 2 * 1024 * 1024;  // run bytes, all entries together
    static constexpr const char* FileName = "scores_queue.json";

    // Reads the file at `path` ("" = memory only).
    void Open(const std::string& path);
    void Push(RunSubmission run);
    const RunSubmission& Front() const { return runs_.front(); }
    void PopFront();
    size_t Size() const { return runs_.size(); }
    bool Empty() const { return runs_.empty(); }

    // The file's form, for the file and for tests that write one.
    static std::string ToText(const std::deque<RunSubmission>& runs);

private:
    void Save();
    void Trim();

    std::deque<RunSubmission> runs_;
    std::string path_;
};
