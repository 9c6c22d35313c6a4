# moc reads each header it runs on together with every header that one includes, to learn the
# macros and which classes derive from QObject. The C++ standard library's headers and the
# compiler's own tell it neither, and reading them took half of moc's time (about a second per
# header, a few hundred headers a build); its output is the same without them. CMake gives
# moc the compiler's implicit include folders on top of the target's, and compile lines never
# name those folders, so leaving the compiler's out of that list changes only what moc reads.
list(FILTER CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES EXCLUDE REGEX "/c\\+\\+/|/gcc/|/clang/")
