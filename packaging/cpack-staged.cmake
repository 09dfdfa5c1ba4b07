# Run by cpack on the staged files before it packs them. Directories made while staging take
# the umask whatever CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS asks for: give them the usual
# 755, so that the package is the same under any umask.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
