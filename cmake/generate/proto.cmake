# The messages. proto/NAME.proto becomes the classes of "proto/NAME.pb.h" and the typed commands of "proto/NAME.h";
# the whole catalogue becomes the descriptor files under pb/, which the by-name codec loads.
set(proto_dir ${PROJECT_SOURCE_DIR}/proto)
set(proto_out ${TARVO_GENERATED}/proto)
file(MAKE_DIRECTORY ${proto_out} ${TARVO_BAKED}/pb)
file(GLOB protos CONFIGURE_DEPENDS RELATIVE ${proto_dir} ${proto_dir}/*.proto)
file(GLOB server_tables CONFIGURE_DEPENDS RELATIVE ${proto_dir} ${proto_dir}/server_tables/*.proto)

foreach(proto IN LISTS protos server_tables)
  cmake_path(REMOVE_EXTENSION proto OUTPUT_VARIABLE stem)
  set(out ${proto_out}/${stem})
  add_custom_command(OUTPUT ${out}.pb.cc ${out}.pb.h
    COMMAND protobuf::protoc -I ${proto_dir} --cpp_out ${proto_out} ${proto}
    DEPENDS ${proto_dir}/${proto} COMMENT "Compiling ${proto}" VERBATIM)
  target_sources(tarvo_wire PRIVATE ${out}.pb.cc)
  if(proto IN_LIST protos)
    add_custom_command(OUTPUT ${out}.h
      COMMAND protobuf::protoc -I ${proto_dir} --include_imports --descriptor_set_out ${out}.set ${proto} envelope.proto
      COMMAND tarvo-protogen ${out}.set ${proto} ${out}.h
      DEPENDS tarvo-protogen ${proto_dir}/${proto} ${proto_dir}/envelope.proto
      COMMENT "Listing the commands of ${proto}" VERBATIM)
    target_sources(tarvo_wire PRIVATE ${out}.h)
  endif()
endforeach()

# The generated headers include one another by their bare names. Only quoted includes search here, so that a feature
# may be named like a system header.
target_compile_options(tarvo_wire PRIVATE -iquote${proto_out})

function(tarvo_descriptor_file name)
  list(TRANSFORM ARGN PREPEND ${proto_dir}/ OUTPUT_VARIABLE sources)
  add_custom_command(OUTPUT ${TARVO_BAKED}/pb/${name}.pb
    COMMAND protobuf::protoc -I ${proto_dir} --descriptor_set_out ${TARVO_BAKED}/pb/${name}.pb ${ARGN}
    DEPENDS ${sources} COMMENT "Writing pb/${name}.pb" VERBATIM)
  set(descriptor_files ${descriptor_files} ${TARVO_BAKED}/pb/${name}.pb PARENT_SCOPE)
endfunction()

foreach(table IN LISTS server_tables)
  cmake_path(GET table STEM name)
  tarvo_descriptor_file(${name} ${table})
endforeach()
tarvo_descriptor_file(TarvoProto.DB common.proto)
list(REMOVE_ITEM protos common.proto)
tarvo_descriptor_file(TarvoProto_CS ${protos})

add_custom_target(tarvo_descriptors DEPENDS ${descriptor_files})
add_dependencies(tarvo_resources tarvo_descriptors)
