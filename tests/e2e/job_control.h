// A program run as a job of a shell with job control (bash with set -m), as a user's shell runs
// it, so that SIGTSTP really stops it: the harness's own child leads a session of its own, an
// orphaned process group that the system does not stop.
//
//   e2e::PtySession run(e2e::as_shell_job(e2e::probe_options()));
//   const pid_t job = e2e::job_pid(run);
//   kill(job, SIGTSTP);        // the job stops; the shell then waits for a line
//   run.wait_until([&] { return e2e::process_state(job) == 'T'; });
//   run.send("\r");            // and brings the job back with fg (SIGCONT)
#pragma once

#include <sys/types.h>

#include "e2e/pty_harness.h"

namespace test::e2e {

// `options` with its program run by bash as a foreground job; when the job stops, the shell
// reads one line, then continues the job in the foreground. The shell ends with the job's
// status (a signal's as 128 + its number).
LaunchOptions as_shell_job(LaunchOptions options);
// The job's process id (0 before the shell has started it).
pid_t job_pid(const PtySession& run);
// The state letter of a process (/proc/PID/stat): 'T' when stopped, '?' when it is gone.
char process_state(pid_t pid);

}  // namespace test::e2e
