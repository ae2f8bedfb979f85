// --serve in place of the demonstration: the classroom's server, with the
// page found and the database in its place.
#include <string>

#include "../classroom/listen.h"
#include "../classroom/page_file.h"
#include "../classroom/server.h"
#include "../classroom/store.h"
#include "../platform/system/say.h"
#include "clipdemo.h"

namespace clipdemo {

int Serve(void) {
    Listen where;
    char why[600];
    read_listen(serving, where, why, sizeof why);  // as Options took it
    std::string page, database = serve_db ? serve_db : "";
    if (!read_page(serve_page, page, why, sizeof why) || (!serve_db && !default_database(database, why, sizeof why))) {
        say("%s", why);
        return 1;
    }
    return serve(where, page, database);
}

}  // namespace clipdemo
