# velmora-cli with a text service's system data missing: the command still
# answers, and stderr says once why its answer may be poorer.
function(expect_said_once variable value said shown)
  set(ENV{${variable}} "${value}")
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  unset(ENV{${variable}})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${variable}: exit ${code}: ${err}")
  endif()
  string(REGEX MATCHALL "velmora-cli: ${said}" times "${err}")
  list(LENGTH times count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${variable}: said ${count} times:\n${err}")
  endif()
  if(NOT out MATCHES "${shown}")
    message(FATAL_ERROR "${variable}: no answer:\n${out}")
  endif()
endfunction()

expect_said_once(VELMORA_OPENCC_CONFIG /nonexistent/velmora/s2t.json "找不到 OpenCC" "发"
                 evaluate --surname 张 --given 发 --birth 2001-01-01 --plain)
# 兙 has no reading in the built-in table, so ICU is asked for it, twice here.
expect_said_once(VELMORA_HAN_LATIN Velmora-Missing "找不到 ICU" "兙" char 兙 发 兙)
