/*
 * Hands out the build's compiled-in version, commit and developer flag, and joins the first two
 * into the one-line form.
 */
#include "app/BuildInfo.h"

#include "app/BuildIdentity.h"

namespace pinfall {

std::string BuildInfo::Version() {
    return PINFALL_VERSION;
}

std::string BuildInfo::Commit() {
    return PINFALL_COMMIT;
}

std::string BuildInfo::Line() {
    return "Pinfall " + Version() + " (commit " + Commit() + ")";
}

bool BuildInfo::IsDeveloperBuild() {
    return PINFALL_DEVELOPER_BUILD;
}

}  // namespace pinfall
