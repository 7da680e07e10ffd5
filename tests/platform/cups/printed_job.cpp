/*
 * Builds the byte stream expected from a print run and checks it against what a private
 * scheduler's queue captured. The check goes from arrival to completion to content, and the first
 * step that fails supplies the message.
 */
#include "platform/cups/printed_job.h"

namespace test {

std::string print_job_bytes(const std::vector<std::string>& lines) {
    std::string bytes = "\r";
    for (const std::string& line : lines) {
        bytes += line + "\n\r";
    }
    return bytes + "\f";
}

::testing::AssertionResult printed_one_job(e2e::PtySession& run, PrivateCups& cups,
                                           const std::string& queue, const std::string& expected) {
    // Must precede the wait for completion, which succeeds at once on a queue that has no job yet.
    // Finished jobs count here too, so a fast job is not missed.
    if (!run.wait_until([&] { return cups.jobs_of(queue) > 0; })) {
        return ::testing::AssertionFailure() << "no job reached " << queue;
    }
    if (!cups.wait_until_jobs_done(queue)) {
        return ::testing::AssertionFailure() << cups.error();
    }
    int completed = 0;
    const int jobs = cups.jobs_of(queue, &completed);
    // A job that was cancelled or aborted is also no longer active, hence the separate count of
    // completed ones.
    if (jobs != 1 || completed != 1) {
        return ::testing::AssertionFailure()
               << queue << " has " << jobs << " jobs, " << completed << " of them completed";
    }
    const std::string printed = cups.output_of(queue);
    if (printed != expected) {
        return ::testing::AssertionFailure()
               << "the job's bytes differ: printed " << ::testing::PrintToString(printed)
               << ", expected " << ::testing::PrintToString(expected);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test
