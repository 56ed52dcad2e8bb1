# Compresses one file the way Debian ships documentation, at the highest level and without the
# file's name and time, so that two builds of the same source give the same bytes:
#
#   cmake -DGZIP=<gzip> -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip_file.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${GZIP} could not compress ${INPUT} (exit status ${status}): ${errors}")
endif()
