// Makes the files written under the data folder outlast the process. On the desktop a completed write
// already has (the store syncs its file itself). In a browser the data folder is an in-memory copy of
// the page's IndexedDB storage, mounted and filled before the game starts (web/pre.js); a commit copies
// it back, asynchronously, and reports a failure to the log.
#pragma once

namespace engine::platform {

void CommitFileWrites();

}  // namespace engine::platform
