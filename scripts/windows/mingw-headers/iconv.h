/* Stand-in for the mingw-w64 compile check: Debian's libxml2 is built with iconv, so its encoding.h
 * includes <iconv.h> for one type, which mingw-w64 does not ship (MSYS2 has GNU libiconv). Our code
 * never calls iconv. */
#ifndef TESVORA_ICONV_STAND_IN_H
#define TESVORA_ICONV_STAND_IN_H
typedef void* iconv_t;
#endif
