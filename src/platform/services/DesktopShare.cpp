/*
 * Carries out a share by writing its parts to the data folder one after another. A part that fails
 * is logged and turns the result false, but the remaining parts are still tried, so false can mean
 * that some files were written.
 */
#include "platform/services/DesktopShare.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>
#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace Engine {

bool DesktopShare::Open(const ShareRequest& request) {
    // Checked before anything is written, because the names in the request become file names in
    // the data folder.
    if (!IsValid(request)) {
        Log::Warning("Share: refused the picture name " + request.imageName + " / " + request.frameName);
        return false;
    }
    Log::Write("Share: " + request.subject);
    if (!Files::MakeDirs(Files::DataDir())) {
        Log::Warning("Share: no data folder " + Files::DataDir());
        return false;
    }
    // Tracks the files only; a clipboard failure is logged without changing the result, as the
    // text is also saved below.
    bool ok = true;
    // The clipboard needs a video system; without one the text file still has it.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
        Log::Warning(std::string("Share: clipboard failed: ") + SDL_GetError());

    const std::string textFile = Files::DataPath(TEXT_FILE_NAME);
    if (Files::WriteTextAtomic(textFile, request.subject + "\n" + request.text + "\n")) {
        Log::Write("Share: text saved to " + textFile);
    } else {
        Log::Warning("Share: text not saved: " + textFile);
        ok = false;
    }
    // An empty path means the request has no picture, which is not a failure.
    if (!request.imageFile.empty()) {
        auto picture = Files::ReadAll(request.imageFile);
        std::string target = Files::DataPath(request.imageName);
        // An unreadable source and a failed write end in the same warning. The copy takes the
        // request's imageName, not the source's name.
        if (picture && Files::WriteAtomic(target, *picture)) {
            Log::Write("Share: picture saved to " + target);
        } else {
            Log::Warning("Share: picture not saved: " + request.imageFile);
            ok = false;
        }
    }
    if (!request.frame.empty()) {
        // Written beside and then moved in, so a reader never sees half a picture.
        const std::string target = Files::DataPath(request.frameName);
        const std::string partial = target + ".part";
        // The rename runs only after a complete save, and replaces the target in one step.
        if (request.frame.SavePng(partial) && Files::Rename(partial, target)) {
            Log::Write("Share: screen saved to " + target);
        } else {
            // Covers both failures, a partly written PNG and a rename that did not work, so no
            // ".part" file is left lying around.
            Files::Remove(partial);
            Log::Warning("Share: screen not saved: " + target);
            ok = false;
        }
    }
    return ok;
}

}  // namespace Engine
