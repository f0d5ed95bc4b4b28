# lld links the program and the many test programs, each carrying its libraries' debug information, in a
# fraction of the time of the default linker (./dev setup installs it); without it the default linker is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELKORA_HAVE_LLD)
if(VELKORA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
