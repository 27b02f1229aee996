# The program's information dictionary, generated from these cache variables
# and embedded in the program as a resource.
set(KORVANTA_SHORT_VERSION "${PROJECT_VERSION}" CACHE STRING "Version shown to the user")
set(KORVANTA_BUILD_NUMBER "1" CACHE STRING "Build number")
set(KORVANTA_UPDATE_FEED_URL "" CACHE STRING "Address of the update feed (https)")
set(KORVANTA_UPDATE_PUBLIC_KEY "" CACHE STRING "Base64 Ed25519 public key that signs updates")
set(KORVANTA_WEBSITE_URL "https://korvanta.velmor.com/" CACHE STRING
  "Root of the maker's web site (https, ending in a slash); the licence, privacy, refund and support pages lie below it")
option(KORVANTA_WINDOW_CLOSE_TEST "Build the window-close test mode" OFF)

# A cache value as a JSON string, so that a quote or backslash in it cannot
# break the dictionary.
function(korvanta_json_string output value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${output} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The settings page appends page names such as "support.html" to the web
# site's root, so anything but an https root would send the user elsewhere.
if(NOT KORVANTA_WEBSITE_URL MATCHES "^[Hh][Tt][Tt][Pp][Ss]://[^/?#]+/([^?#]*/)?$")
  message(FATAL_ERROR "KORVANTA_WEBSITE_URL must be an https address ending in a slash, not \"${KORVANTA_WEBSITE_URL}\"")
endif()

function(korvanta_bundle_information output)
  korvanta_json_string(version "${KORVANTA_SHORT_VERSION}")
  korvanta_json_string(build "${KORVANTA_BUILD_NUMBER}")
  korvanta_json_string(website "${KORVANTA_WEBSITE_URL}")
  set(entries "\"CFBundleShortVersionString\": ${version},\n  \"CFBundleVersion\": ${build}")
  string(APPEND entries ",\n  \"KorvantaWebsiteURL\": ${website}")
  if(KORVANTA_UPDATE_FEED_URL)
    korvanta_json_string(feed "${KORVANTA_UPDATE_FEED_URL}")
    string(APPEND entries ",\n  \"SUFeedURL\": ${feed}")
  endif()
  if(KORVANTA_UPDATE_PUBLIC_KEY)
    korvanta_json_string(key "${KORVANTA_UPDATE_PUBLIC_KEY}")
    string(APPEND entries ",\n  \"SUPublicEDKey\": ${key}")
  endif()
  if(KORVANTA_WINDOW_CLOSE_TEST)
    string(APPEND entries ",\n  \"KorvantaWindowCloseTest\": true")
  endif()
  # The entries go in as one @-reference, which is not scanned again, so an
  # @ in a value stays as it is.
  file(CONFIGURE OUTPUT "${output}" CONTENT "{\n  @entries@\n}\n" @ONLY)
endfunction()
