/*
 * Keeps the outcome in state shared by copies, so a service completes its copy and the caller
 * polls another.
 */
#include "platform/services/ReviewOperation.h"

namespace Engine {

ReviewOperation ReviewOperation::Pending() { return ReviewOperation(); }

ReviewOperation ReviewOperation::Completed(bool error) {
    ReviewOperation op;
    op.Complete(error);
    return op;
}

bool ReviewOperation::IsDone() const { return state->done; }
bool ReviewOperation::IsError() const { return state->error; }

void ReviewOperation::Complete(bool error) {
    // The first outcome stands: Complete(false), then Complete(true), leaves no error.
    if (state->done) return;
    state->done = true;
    state->error = error;
}

}  // namespace Engine
