# Runs the watchdog's own program (WatchdogTest.cpp) with a limit of two seconds,
# once for each case below, and checks its exit code, how long it took and what it
# wrote.
#   cmake -DPROGRAM=<test_watchdog> -P WatchdogTest.cmake
cmake_minimum_required(VERSION 3.22)

set(limit 2)
set(hung_test DeliberateHang.DISABLED_MainThreadJoinsWorkerBlockedOnItsMutex)
set(ENV{VT_TEST_HANG_LIMIT_S} ${limit})
set(failures)

# check(<case> DEBUGGER <gdb> FILTER <tests> EXIT <code> MOST_SECONDS <s>
#       SHOWS <text>... NEVER <text>...)
# The program must end within MOST_SECONDS (it is killed then) with EXIT, and its
# output (stdout and stderr) hold each of SHOWS and none of NEVER.
function(check case)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DEBUGGER;FILTER;EXIT;MOST_SECONDS" "SHOWS;NEVER")
  set(ENV{VT_TEST_HANG_GDB} ${arg_DEBUGGER})
  string(TIMESTAMP start %s)
  execute_process(COMMAND ${PROGRAM} --gtest_also_run_disabled_tests --gtest_filter=${arg_FILTER}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT ${arg_MOST_SECONDS})
  string(TIMESTAMP end %s)
  math(EXPR seconds "${end} - ${start}")
  message(STATUS "${case}: exit ${result} after ${seconds} s")

  set(faults)
  if(NOT result STREQUAL arg_EXIT)
    list(APPEND faults "exit ${result}, not ${arg_EXIT}")
  endif()
  foreach(text IN LISTS arg_SHOWS)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND faults "no \"${text}\" in the output")
    endif()
  endforeach()
  foreach(text IN LISTS arg_NEVER)
    string(FIND "${output}" "${text}" at)
    if(NOT at EQUAL -1)
      list(APPEND faults "\"${text}\" in the output")
    endif()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " faults)
    set(failures ${failures} "${case}:\n  ${faults}\n--- output ---\n${output}\n--------------" PARENT_SCOPE)
  endif()
endfunction()

# Tests that each stay under the limit pass, though together they take longer; the
# watchdog's thread lets the process end at once, through its atexit handlers and
# static destructors, and under the sanitizers with nothing reported as leaked.
check("tests under the limit"
  DEBUGGER gdb FILTER Watchdog/UnderTheLimit.* EXIT 0 MOST_SECONDS 30
  SHOWS "[  PASSED  ] 4 tests." "atexit handlers ran" "static destructors ran"
  NEVER "FAIL:")

# A deadlock: gdb attaches and shows where both threads wait, by their names and
# functions; the process then ends through _exit, with neither its atexit handlers
# nor its static destructors. gdb may take up to a minute by the watchdog's limit.
check("a deadlock, stacks from gdb"
  DEBUGGER gdb FILTER DeliberateHang.* EXIT 124 MOST_SECONDS 120
  SHOWS "FAIL: ${hung_test} ran past ${limit} s; the stacks of every thread follow"
        "(LWP " "\"vt-deadlocked\"" "\"vt-watchdog\""
        "mainThreadJoinsDeadlockedWorker" "deadlockedWorkerWaitsForHeldMutex"
        "FAIL: ${hung_test} ran past ${limit} s; the process ends"
  NEVER "gave no stacks" "atexit handlers ran" "static destructors ran")

# The same without gdb: the process names each thread, says where the kernel has
# it wait, and each deadlocked thread writes its own stack.
check("a deadlock, no gdb"
  DEBUGGER /nonexistent/gdb FILTER DeliberateHang.* EXIT 124 MOST_SECONDS 120
  SHOWS "FAIL: ${hung_test} ran past ${limit} s; the stacks of every thread follow"
        "gave no stacks, exit status 127"
        "\"vt-deadlocked\": state S, wait channel" "\"vt-watchdog\" (the watchdog)"
        "mainThreadJoinsDeadlockedWorker" "deadlockedWorkerWaitsForHeldMutex"
        "FAIL: ${hung_test} ran past ${limit} s; the process ends"
  NEVER "(LWP " "(no stack:" "atexit handlers ran" "static destructors ran")

# The stacks a test asks for while it runs, and the main thread's stack on the video
# renderer's warning. The tests check what was written; the checks here, that gdb
# wrote the stacks, or without gdb the process itself, and that the process then
# goes on and ends as usual. gdb may take up to a minute by its limit, far past the
# limit above: these tests hang nowhere, and the watchdog must not end them while
# gdb works.
set(ENV{VT_TEST_HANG_LIMIT_S} 80)
set(asked_for ThreadStacks.*:HeldMainThread.*)
check("stacks asked for, from gdb"
  DEBUGGER gdb FILTER ${asked_for} EXIT 0 MOST_SECONDS 100
  SHOWS "[  PASSED  ] 3 tests." "a test asks where its threads are; the stacks of every thread follow"
        "(LWP " "\"vt-held\"" "workerHeldUntilReleased" "atexit handlers ran" "static destructors ran"
  NEVER "gave no stacks" "FAIL:")
check("stacks asked for, no gdb"
  DEBUGGER /nonexistent/gdb FILTER ${asked_for} EXIT 0 MOST_SECONDS 60
  SHOWS "[  PASSED  ] 3 tests." "a test asks where its threads are; the stacks of every thread follow"
        "gave no stacks, exit status 127" "\"vt-held\": state S, wait channel" "workerHeldUntilReleased"
        "atexit handlers ran" "static destructors ran"
  NEVER "(LWP " "(no stack:" "FAIL:")

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
