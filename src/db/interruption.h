#pragma once
// SIGTERM and SIGINT in a command-line process: a stop request that every command honours the same way.
// The signals are blocked in every thread and taken by one watcher thread, so no library handler (the
// database client installs its own, which tears the connection down under a running query) ever sees
// them. The watcher only raises a flag; the work stops where it is safe:
//  - every statement run inside a unit of work fails once a stop is asked, and a unit never commits
//    after one: the command rolls back and nothing is kept;
//  - a commit already under way completes, and the process says so;
//  - work that cannot be reached by those checks (a long read, a service, an event loop) is ended by
//    the watcher a short while after the request, never during a commit.
#include <QString>

namespace db {

// Call first in main, before any thread exists, in a process without a user interface.
void watchStopSignals();

bool stopRequested();
// Statements are refused: a stop was asked and either a unit of work is open or nothing has been
// committed yet (the reads after a finished commit still run, so that the command can report it).
bool statementsStopped();

// Called around the outermost commit of a unit of work. enterCommit() is false when a stop came first:
// the unit rolls back instead. A stop arriving between the two waits for the commit to finish.
bool enterCommit();
void leaveCommit(bool committed);

// A unit of work of the process is open (statements inside one are stopped).
void unitOpened();
void unitClosed();

// The command ends on its own terms when stopped (a server that is meant to run until stopped): no
// message, its own exit status.
void acknowledgeStop();

// At the end of a command: when a stop ended it, prints what became of the work on standard error and
// returns the exit status (1 when nothing was kept; the command's own status when a commit finished).
int statusAfterStop(int status);

// The line of a command stopped before anything was committed.
QString stoppedNothingChanged();

} // namespace db
