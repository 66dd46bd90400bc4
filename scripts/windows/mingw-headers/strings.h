/* Stand-in for the mingw-w64 compile check: mingw-w64 has this POSIX header, but Visual C++ has not,
 * so code that includes it fails this check as it would fail there. */
#error "strings.h is POSIX-only: use the standard library or a small portable helper"
