/*
 * Tracks by running counts which saves a finished copy has made durable.
 */
#include "engine/io/SaveSync.h"

#include "engine/core/Log.h"

namespace engine {

void SaveSync::Committed()
{
    ++committed;
    if (copying)
        again = true;
    else
        Start();
}

void SaveSync::Start()
{
    copying = true;
    again = false;
    // If saves 2 and 3 arrive during save 1's copy, this stays 1 until the follow-up copy sets it
    // to 3.
    covered = committed;
    ++started;
    startCopy();
}

void SaveSync::Finished(bool ok, std::string_view error)
{
    if (!copying)
        return;
    copying = false;
    if (ok) {
        durable = covered;
    } else {
        ++failed;
        lastError = std::string(error);
        LogError("The save could not be made durable (" + lastError +
                 "); the progress is kept in memory and the next save tries again");
    }
    // Reached after a failure too, so a save that arrived meanwhile still gets its copy.
    if (again)
        Start();
}

}  // namespace engine
