#include "platform/app/folder_sync.h"
#include "platform/backends/web/web_page.h"

// In the page the save folder is a copy in memory of what the browser keeps in IndexedDB: a save
// is whole there at once, and "flushing" writes the folder back to the browser's storage. That
// runs in the background too, and cannot be waited for on the page's one thread; a second ask
// while it runs is met by one more pass after it.
namespace FolderSync {
void Start(const std::string&) { sidestrike_page_store_flush(); }
void Wait() {}
}  // namespace FolderSync
