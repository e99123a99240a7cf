# A fuzz build turns the tests off, yet its fuzz targets are CTest cases (label
# "fuzz"): testing must be enabled for ctest to see them.
if(KESTOV_FUZZ)
  enable_testing()
endif()
