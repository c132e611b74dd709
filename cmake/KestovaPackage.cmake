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
include(CPack)
