# Runs one validator for a packaging file: cmake -DTOOL=<path or ...-NOTFOUND> -DTOOL_NAME=<name>
# -DPACKAGE=<Debian package> -DARGUMENTS=<list> [-DREJECT=<regex>] [-DEXPECT=<text>]
# -P run_validator.cmake
# Fails when the tool is missing, exits with a failure, writes to standard error, prints a line
# of standard output that matches REJECT (the validator's warnings), or prints other than EXPECT
# (surrounding white space aside) when EXPECT is given.
if(NOT TOOL)
  message(FATAL_ERROR "${TOOL_NAME} not found: install the Debian package ${PACKAGE}")
endif()
execute_process(COMMAND "${TOOL}" ${ARGUMENTS}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(failed FALSE)
if(NOT status EQUAL 0)
  set(failed TRUE)
endif()
if(NOT errors STREQUAL "")
  set(failed TRUE)
endif()
if(REJECT AND output MATCHES "${REJECT}")
  set(failed TRUE)
endif()
string(STRIP "${output}" printed)
if(DEFINED EXPECT AND NOT printed STREQUAL EXPECT)
  set(failed TRUE)
  string(APPEND errors "expected the output \"${EXPECT}\"\n")
endif()
if(failed)
  list(JOIN ARGUMENTS " " command_line)
  message(FATAL_ERROR "${TOOL_NAME} ${command_line} (exit status ${status}):\n${output}${errors}")
endif()
