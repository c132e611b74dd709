# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack -G DEB` in the build folder makes a Debian package of everything `cmake --install` puts in
# place, under /usr, with the libraries it needs declared as its dependencies (dpkg-shlibdeps reads
# them from the programs). The desktop's menu, icon and file-type caches are brought up to date by
# the triggers of the packages that own them, so the package has no scripts of its own.
set(CPACK_PACKAGE_NAME kestova)
set(CPACK_PACKAGE_VENDOR "Orvalis Software")
set(CPACK_PACKAGE_CONTACT "Orvalis Software <kestova@kestova.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan how to spread money over mutual funds")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
     "Kestova! Mutual Funds works out how much to put in each of the mutual funds you"
     "are considering, so that the expected return is as high as possible while the"
     "money in stocks, bonds and cash stays within your asset-allocation goal and"
     "every minimum investment is met. It shows the result as a list, a pie chart and"
     "a printable one-page report. The command-line program kestova-cli creates,"
     "shows and analyses portfolio files for scripts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kestova.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial's metrics, which the windows and the report are laid out in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")

# The package's own documents, where Debian keeps them: the machine-readable copyright and the
# changelog, compressed as Debian compresses it.
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/kestova)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/cmake/debian/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(kestova_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${package_docs})

# A stripped install (cmake --install --strip, and so the package) also drops what Debian's own
# stripping drops and strip leaves: the compilers' names (.comment) and .note. Last of the install
# rules, it sees every file installed before it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(installed \${CMAKE_INSTALL_MANIFEST_FILES})
      set(file \"\$ENV{DESTDIR}\${installed}\")
      file(READ \${file} magic LIMIT 4 HEX)
      if(magic STREQUAL \"7f454c46\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \${file}
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")

include(CPack)
